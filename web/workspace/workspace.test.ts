import { describe, expect, it, vi } from "vitest";
import { buildVaultState, type VaultState } from "../core/index";
import { rec } from "../core/ops/test-vault";
import { createRouter, type RouterWindow } from "../frame/routes/router.svelte";
import { LIBRARY_ROUTE, NoteWorkspace, type WorkspaceHost } from "./workspace.svelte";
import { isEmptyTab } from "./tab-ids";

const note = (slug: string, extra: Record<string, unknown> = {}) => rec(`item:${slug}`, "item", { title: slug.toUpperCase(), body: { folder: null }, ...extra });

function fakeWindow(hash: string): RouterWindow {
  let current = hash;
  let state: unknown = null;
  return {
    location: {
      get hash() {
        return current;
      },
    },
    history: {
      get state() {
        return state;
      },
      pushState(next, _, url) {
        state = next;
        if (url) current = url;
      },
      replaceState(next, _, url) {
        state = next;
        if (url) current = url;
      },
      back() {},
      forward() {},
    },
    addEventListener() {},
    removeEventListener() {},
  };
}

interface Setup {
  hash?: string;
  pinned?: unknown;
  notes?: string[];
  archived?: string[];
}

function setup({ hash = "#/notes", pinned = [], notes = ["a", "b", "c"], archived = [] }: Setup = {}) {
  let state: VaultState = buildVaultState([...notes.map((slug) => note(slug)), ...archived.map((slug) => note(slug, { archived: "2026-03-02T09:00:00" }))], [], 1);
  const router = createRouter(fakeWindow(hash));
  let stored: unknown = pinned;
  const host = {
    router,
    state: () => state,
    flush: vi.fn(async () => undefined),
    createNote: vi.fn(async ({ title }: { title: string }) => {
      const slug = title.toLowerCase().replace(/\s+/g, "-");
      state = buildVaultState([...state.recs.values(), note(slug, { title })], [], 1);
      return `item:${slug}`;
    }),
    untitled: () => "Untitled",
    readPinned: () => stored,
    writePinned: vi.fn((ids: string[]) => (stored = ids)),
    announce: vi.fn(),
    toast: vi.fn(),
  } satisfies WorkspaceHost;
  const ws = new NoteWorkspace(host);
  ws.start();
  ws.routeChanged();
  /** Navigates as a link would, then lets the workspace follow. */
  const go = (to: string) => {
    router.go(to);
    ws.routeChanged();
  };
  // Pane 1 follows the address; the component calls this on every change.
  const follow = () => ws.routeChanged();
  const ids = () => ws.layout.map((group) => ({ ids: group.ids.map((id) => id.replace("item:", "")), active: group.active?.replace("item:", "") ?? null }));
  return { ws, host, router, go, follow, ids, stored: () => stored };
}

describe("the workspace", () => {
  it("opens the pinned notes that are still active, showing the first on the bare notes page", () => {
    const { ws, router, ids } = setup({ pinned: ["item:b", "item:gone", "item:old", "item:a", 7, "item:b"], archived: ["old"] });
    expect(ws.pinned).toEqual(["item:b", "item:a"]);
    expect(router.state.hash).toBe("#/notes/b");
    expect(ids()).toEqual([{ ids: ["b", "a"], active: "b" }]);
  });

  it("keeps the address of a note it was started on", () => {
    const { router, ids } = setup({ hash: "#/notes/c", pinned: ["item:a"] });
    expect(router.state.hash).toBe("#/notes/c");
    expect(ids()).toEqual([{ ids: ["a", "c"], active: "c" }]);
  });

  it("closes the shown tab, then the last one leads to the library", async () => {
    const { ws, router, go, follow, ids } = setup();
    go("#/notes/a");
    go("#/notes/b");
    expect(await ws.closeTab("item:b")).toBe(true);
    follow();
    expect(router.state.hash).toBe("#/notes/a");
    await ws.closeTab("item:a");
    follow();
    expect(router.state.hash).toBe(LIBRARY_ROUTE);
    expect(ids()).toEqual([{ ids: [], active: null }]);
  });

  it("only announces, without flushing, when a pinned tab is closed", async () => {
    const { ws, host, go, ids } = setup();
    go("#/notes/a");
    await ws.togglePin("item:a");
    host.flush.mockClear();
    expect(await ws.closeTab("item:a")).toBe(false);
    expect(host.announce).toHaveBeenCalledWith("Unpin this tab before closing it.");
    expect(host.flush).not.toHaveBeenCalled();
    expect(ids()).toEqual([{ ids: ["a"], active: "a" }]);
  });

  it("changes nothing when flush all fails, and shows why", async () => {
    const { ws, host, go, ids, router } = setup();
    go("#/notes/a");
    go("#/notes/b");
    host.flush.mockRejectedValueOnce(new Error("An edit could not be saved."));
    expect(await ws.closeTab("item:b")).toBe(false);
    expect(ws.error).toBe("An edit could not be saved.");
    expect(router.state.hash).toBe("#/notes/b");
    expect(ids()).toEqual([{ ids: ["a", "b"], active: "b" }]);
    expect(await ws.newTab()).toBe(true);
    expect(ws.error).toBeNull();
  });

  it("splits off the first note no pane shows, and joins it back into pane 1", async () => {
    const { ws, go, ids } = setup();
    go("#/notes/a");
    go("#/notes/b");
    await ws.toggleSplit();
    expect(ids()).toEqual([
      { ids: ["b"], active: "b" },
      { ids: ["a"], active: "a" },
    ]);
    expect(ws.activePane).toBe(2);
    await ws.toggleSplit();
    expect(ids()).toEqual([{ ids: ["a", "b"], active: "b" }]);
    expect(ws.activePane).toBe(1);
  });

  it.each([
    { name: "a note pane 1 shows", note: "item:b", message: "Choose a different note for this pane." },
    { name: "an archived note", note: "item:old", message: "Choose a different note for this pane." },
  ])("refuses a side pane for $name", async ({ note, message }) => {
    const { ws, host, go } = setup({ archived: ["old"] });
    go("#/notes/b");
    expect(await ws.addNotePane(note)).toBe(false);
    expect(host.toast).toHaveBeenCalledWith(message);
    expect(ws.layout).toHaveLength(1);
  });

  it("refuses a fourth pane", async () => {
    const { ws, host, go } = setup({ notes: ["a", "b", "c", "d"] });
    go("#/notes/a");
    await ws.threeNotePanes();
    expect(ws.layout.map((group) => group.active)).toEqual(["item:a", "item:b", "item:c"]);
    await ws.addNotePane("item:d");
    expect(host.toast).toHaveBeenLastCalledWith("Three note panes are already open.");
    await ws.openPane();
    expect(host.toast).toHaveBeenLastCalledWith("Up to three panes are open.");
  });

  it("opens a note into the pane's New tab page, which then closes", async () => {
    const { ws, go, ids } = setup();
    go("#/notes/a");
    await ws.openPane();
    const blank = ws.shown(2)!;
    expect(isEmptyTab(blank)).toBe(true);
    await ws.open(2, "item:c");
    expect(ids()).toEqual([
      { ids: ["a"], active: "a" },
      { ids: ["c"], active: "c" },
    ]);
    expect(ws.openTabs).not.toContain(blank);
  });

  it("makes one note at a time, opens it and marks its body for focus", async () => {
    const { ws, host, router } = setup({ notes: [] });
    const [first, second] = [ws.newNote(), ws.newNote()];
    expect(await second).toBe(false);
    expect(await first).toBe(true);
    expect(host.createNote).toHaveBeenCalledTimes(1);
    expect(router.state.hash).toBe("#/notes/untitled");
    expect(ws.focusBody).toBe("item:untitled");
  });

  it("puts a reordered pane first among the open tabs and stores the pins in that order", async () => {
    const { ws, host, go, stored } = setup();
    go("#/notes/a");
    go("#/notes/b");
    await ws.togglePin("item:a");
    await ws.togglePin("item:b");
    await ws.reorder(1, ["item:b", "item:a"], "item:b");
    expect(host.announce).toHaveBeenLastCalledWith("Moved B to position 1 of 2");
    expect(stored()).toEqual(["item:b", "item:a"]);
  });

  it("opens one note window per tab at a time, and a move takes the tab out", async () => {
    const { ws, host, go, ids } = setup();
    let finish = () => {};
    const onWindow = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    Object.assign(host, { onWindow });
    go("#/notes/a");
    go("#/notes/b");
    const first = ws.openInWindow("item:a", true);
    expect(await ws.openInWindow("item:a", true)).toBe(false);
    await vi.waitFor(() => expect(onWindow).toHaveBeenCalledTimes(1));
    finish();
    expect(await first).toBe(true);
    expect(ids()).toEqual([{ ids: ["b"], active: "b" }]);
  });

  it("walks a side pane's history, passing over a note another pane shows", async () => {
    const { ws, go } = setup({ notes: ["a", "b", "c", "d"] });
    go("#/notes/a");
    await ws.addNotePane("item:b");
    await ws.select(2, "item:c");
    await ws.select(2, "item:d");
    go("#/notes/c");
    expect(ws.canStep(2, -1)).toBe(true);
    await ws.historyStep(2, -1);
    expect(ws.shown(2)).toBe("item:b");
    expect(ws.canStep(2, 1)).toBe(true);
  });
});
