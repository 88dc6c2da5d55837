import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { OpError } from "../../core/index";
import { createBodyEditor, LEAVE_DELAY_MS, OUTSIDE_MARK, TYPING_PAUSE_MS, type BodyEditorOptions } from "./body-editor";
import { createBodyWriter } from "./body-writer";
import { hashOf, SAVE_FAILED, type BodySend } from "./draft";
import { createDraftRegistry } from "./draft-registry";
import { EDIT_NOT_SAVED, flushAll } from "./flush-all";
import { createWriteGate } from "./write-gate";

const CONFLICT = "This note changed while you were editing. Your draft is still available.";
const ID = "item:groceries";

/** One window over a store that checks `base` as the real one does; `failing` refuses every save, `hold` keeps answers back. */
function backend(initial: string) {
  const store = {
    body: initial,
    title: "Groceries",
    calls: [] as { body: string; base: string }[],
    failing: "",
    hold: null as Promise<unknown> | null,
  };
  const send: BodySend = async (_id, body, base) => {
    store.calls.push({ body, base });
    if (store.hold) await store.hold;
    if (store.failing) return { ok: false, message: store.failing };
    if (base !== hashOf(store.body)) return { ok: false, message: CONFLICT };
    store.body = body;
    return { ok: true };
  };
  const writer = createBodyWriter(send);
  const registry = createDraftRegistry({ channel: "local:notes", send: writer.save, stored: () => store.body });
  const gate = createWriteGate();
  const toasts: string[] = [];
  const renames: string[] = [];
  let refusal: OpError | null = null;
  const editor = (options: Partial<BodyEditorOptions> = {}) =>
    createBodyEditor({
      registry,
      gate,
      writer,
      id: ID,
      source: store.body,
      etag: hashOf(store.body),
      title: store.title,
      rename: async (_id, title) => {
        renames.push(title);
        if (refusal) throw refusal;
        store.title = title;
      },
      currentTitle: () => store.title,
      notify: (text) => toasts.push(text),
      ...options,
    });
  const refuseRenames = (error: OpError | null) => (refusal = error);
  return { store, registry, gate, writer, toasts, renames, editor, refuseRenames };
}

function gate() {
  let open!: () => void;
  const promise = new Promise<void>((resolve) => (open = resolve));
  return { promise, open };
}

const settle = () => vi.advanceTimersByTimeAsync(0);

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("starting to edit", () => {
  it.each([
    { mode: "start", placement: { caret: 0, scroll: true } },
    { mode: "end", placement: { caret: 12, scroll: true } },
    { mode: "pointer", placement: { caret: 12, scroll: false } },
    { mode: "passive", placement: null },
  ] as const)("$mode puts the caret at $placement.caret", async ({ mode, placement }) => {
    const { editor } = backend("Groceries\nx\n");
    const body = editor();
    expect(await body.edit(mode)).toEqual(placement);
    expect(body.editing).toBe(true);
    expect(await body.edit(mode)).toEqual(mode === "passive" ? null : { caret: null, scroll: false });
  });
});

describe("saving while typing", () => {
  it("sends nothing during a minute of typing, then the last text 500 ms after the last key", async () => {
    const { store, editor } = backend("Groceries\n");
    const body = editor();
    await body.edit("end");
    let text = "Groceries\n";
    for (let ms = 0; ms < 60_000; ms += 100) {
      text += "m";
      body.input(text);
      await vi.advanceTimersByTimeAsync(100);
    }
    expect(store.calls).toEqual([]);
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS - 101);
    expect(store.calls).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(store.calls).toEqual([{ body: text, base: hashOf("Groceries\n") }]);
    expect(store.body).toBe(text);
    expect(body.editing).toBe(true);
  });

  it.each([
    { name: "finishes 150 ms after focus leaves", back: null, sent: true, editing: false },
    { name: "stays when focus returns within 150 ms", back: LEAVE_DELAY_MS - 1, sent: false, editing: true },
  ])("$name", async ({ back, sent, editing }) => {
    const { store, registry, editor } = backend("Groceries\n");
    const body = editor();
    await body.edit("end");
    body.focusIn();
    body.input("Groceries\nmilk");
    body.focusOut();
    if (back !== null) {
      await vi.advanceTimersByTimeAsync(back);
      body.focusIn();
    }
    await vi.advanceTimersByTimeAsync(LEAVE_DELAY_MS);
    expect(store.calls.length).toBe(sent ? 1 : 0);
    expect(body.editing).toBe(editing);
    // A finished plain editor hands its stored draft back, and the registry lets it go.
    expect(registry.find(ID) === undefined).toBe(sent);
  });

  it.each([
    { key: { key: "Escape" }, open: false, handled: true },
    { key: { key: "Enter", ctrlKey: true }, open: false, handled: true },
    { key: { key: "Enter", metaKey: true }, open: false, handled: true },
    { key: { key: "Escape" }, open: true, handled: false },
    { key: { key: "Enter" }, open: false, handled: false },
  ])("key $key.key (ctrl $key.ctrlKey, meta $key.metaKey, suggestions $open) → $handled", async ({ key, open, handled }) => {
    const { store, editor } = backend("Groceries\n");
    const body = editor();
    await body.edit("end");
    body.input("Groceries\nmilk");
    expect(body.key(key, open)).toBe(handled);
    await settle();
    expect(store.calls.length).toBe(handled ? 1 : 0);
    expect(body.editing).toBe(!handled);
  });
});

describe("a failing backend", () => {
  it("keeps every character typed before, during and after the failure, and Try again stores exactly them", async () => {
    const { store, registry, gate: writeGate, editor } = backend("Groceries\n");
    const body = editor();
    await body.edit("end");
    body.input("Groceries\na");
    body.input("Groceries\nab");
    const answer = gate();
    store.hold = answer.promise;
    store.failing = "The vault could not be written";
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS);
    expect(store.calls.map((c) => c.body)).toEqual(["Groceries\nab"]);
    body.input("Groceries\nabc");
    answer.open();
    store.hold = null;
    await settle();
    body.input("Groceries\nabcd");
    expect(body.error).toBe("The vault could not be written");
    expect(body.text).toBe("Groceries\nabcd");
    expect(registry.find(ID)?.body).toBe("Groceries\nabcd");

    const all = flushAll({ registry, gate: writeGate });
    const refused = expect(all).rejects.toThrow(EDIT_NOT_SAVED);
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS);
    await refused;
    expect(await body.flush()).toBe(false);
    expect(body.text).toBe("Groceries\nabcd");
    expect(store.body).toBe("Groceries\n");

    store.failing = "";
    expect(await body.retry()).toBe(true);
    expect(store.body).toBe("Groceries\nabcd");
    expect(body.error).toBe("");
    await expect(flushAll({ registry, gate: writeGate })).resolves.toBeUndefined();
  });

  it("does not finish on leaving while the save error stands", async () => {
    const { store, editor } = backend("Groceries\n");
    const body = editor();
    await body.edit("end");
    store.failing = "No room";
    body.input("Groceries\nx");
    expect(await body.flush()).toBe(false);
    body.focusOut();
    await vi.advanceTimersByTimeAsync(LEAVE_DELAY_MS * 2);
    expect(body.editing).toBe(true);
    expect(store.calls.length).toBe(1);
  });
});

describe("changes made elsewhere", () => {
  async function conflicted() {
    const env = backend("Groceries\nmilk\n");
    const body = env.editor();
    await body.edit("end");
    body.input("Groceries\nmilk\neggs\n");
    env.store.body = "Groceries\nmilk\nbread\n";
    body.setSource(env.store.body, hashOf(env.store.body));
    return { ...env, body };
  }

  it("adopts a stored text while nothing is unsaved", async () => {
    const { store, editor } = backend("Groceries\n");
    const body = editor();
    await body.edit("end");
    store.body = "Groceries\nbread\n";
    body.setSource(store.body, hashOf(store.body));
    expect(body.text).toBe("Groceries\nbread\n");
    expect(body.theirs).toBeNull();
    body.input("Groceries\nbread\nmilk\n");
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS);
    expect(store.body).toBe("Groceries\nbread\nmilk\n");
  });

  it("offers theirs beside unsaved text, and Show both stores both against theirs", async () => {
    const { store, body } = await conflicted();
    expect(body.theirs).toBe("Groceries\nmilk\nbread\n");
    expect(body.text).toBe("Groceries\nmilk\neggs\n");
    body.showBoth();
    const both = "Groceries\nmilk\neggs\n\n\n---\n\n<!-- Updated elsewhere -->\nGroceries\nmilk\nbread\n";
    expect(body.text).toBe(both);
    expect(body.theirs).toBeNull();
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS);
    expect(store.calls.at(-1)).toEqual({ body: both, base: hashOf("Groceries\nmilk\nbread\n") });
    expect(store.body).toBe(both);
    expect(OUTSIDE_MARK).toBe("\n\n---\n\n<!-- Updated elsewhere -->\n");
  });

  it("Use theirs drops the unsaved text and sends nothing", async () => {
    const { store, body } = await conflicted();
    body.useTheirs();
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS);
    expect(body.text).toBe("Groceries\nmilk\nbread\n");
    expect(body.theirs).toBeNull();
    expect(store.calls).toEqual([]);
    expect(await body.flush()).toBe(true);
  });

  it("waits with both buttons while a save is in flight", async () => {
    const { store, body } = await conflicted();
    const answer = gate();
    store.hold = answer.promise;
    const flushed = body.flush();
    await settle();
    expect(body.saving).toBe(true);
    body.showBoth();
    body.useTheirs();
    expect(body.text).toBe("Groceries\nmilk\neggs\n");
    answer.open();
    expect(await flushed).toBe(false);
    expect(body.error).toBe(CONFLICT);
    expect(body.theirs).toBe("Groceries\nmilk\nbread\n");
  });

  it("shows the conflict at once when a draft left unsaved is reopened after its note changed elsewhere", async () => {
    const { store, registry, editor } = backend("Groceries\n");
    const first = editor();
    await first.edit("end");
    store.failing = "No room";
    first.input("Groceries\nmine\n");
    expect(await first.flush()).toBe(false);
    await first.unmount();
    store.failing = "";
    store.body = "Groceries\ntheirs\n";

    const second = editor({ source: store.body, etag: hashOf(store.body) });
    expect(second.resumable).toBe(true);
    await second.edit("end");
    expect(second.recovered).toBe(true);
    expect(second.text).toBe("Groceries\nmine\n");
    expect(second.theirs).toBe("Groceries\ntheirs\n");
    expect(registry.find(ID)?.owns(1)).toBe(false);
  });
});

describe("renaming from the title heading", () => {
  const refusal = new OpError("duplicate-title", "A note called Shopping already exists", "title", "Shopping 2");

  it.each([
    { name: "a plain editor renames", inline: false, text: "# Shopping\nmilk\n", refused: null, renamed: ["Shopping"], toast: [] as string[] },
    { name: "a rich editor renames once the heading was edited", inline: true, text: "# Shopping\nmilk\n", refused: null, renamed: ["Shopping"], toast: [] },
    { name: "a heading equal after normalisation is no rename", inline: false, text: "#  groceries\nmilk\n", refused: null, renamed: [], toast: [] },
    {
      name: "a refused rename restores the heading",
      inline: false,
      text: "# Shopping\nmilk\n",
      refused: refusal,
      renamed: ["Shopping"],
      toast: ["A note called Shopping already exists · try ‘Shopping 2’"],
    },
    {
      name: "a refusal without a hint shows its message alone",
      inline: true,
      text: "# Shopping\nmilk\n",
      refused: new OpError("invalid", "Titles cannot be empty"),
      renamed: ["Shopping"],
      toast: ["Titles cannot be empty"],
    },
  ])("$name", async ({ inline, text, refused, renamed, toast }) => {
    const { store, registry, gate: writeGate, renames, toasts, editor, refuseRenames } = backend("Groceries\nmilk\n");
    refuseRenames(refused);
    const body = editor({ inline, h1Title: true });
    await body.edit("end");
    body.input(text);
    const finished = await body.finish();
    expect(renames).toEqual(renamed);
    expect(toasts).toEqual(toast);
    expect(finished).toBe(!refused);
    const kept = refused ? "# Groceries\nmilk\n" : text;
    expect(store.body).toBe(kept);
    // A plain editor is back to reading the stored text; a rich one shows the restored heading.
    expect(body.editing).toBe(inline);
    if (inline) expect(body.text).toBe(kept);
    // A refused rename leaves nothing unsaved, so it does not stop the next navigation.
    await expect(flushAll({ registry, gate: writeGate })).resolves.toBeUndefined();
  });

  it("a rich editor whose heading was not edited does not rename", async () => {
    const { renames, editor } = backend("# Groceries\nmilk\n");
    const body = editor({ inline: true, h1Title: true, currentTitle: () => "Shopping" });
    await body.edit("passive");
    body.input("# Groceries\nmilk\neggs\n");
    expect(await body.finish()).toBe(true);
    expect(renames).toEqual([]);
  });

  it("starting to edit waits for a rename in flight", async () => {
    const { registry, editor } = backend("Groceries\n");
    const renaming = gate();
    const body = editor({ h1Title: true, rename: () => renaming.promise });
    await body.edit("end");
    body.input("# Shopping\n");
    const finished = body.finish();
    await settle();
    expect(registry.find(ID)?.naming).not.toBeNull();
    let placed: unknown = "waiting";
    void body.edit("end").then((p) => (placed = p));
    await settle();
    expect(placed).toBe("waiting");
    renaming.open();
    expect(await finished).toBe(true);
    await settle();
    expect(placed).toEqual({ caret: body.text.length, scroll: true });
    expect(body.editing).toBe(true);
  });
});

describe("leases", () => {
  it("an editor whose draft another editor took steps back and its scheduled save never runs", async () => {
    const { store, gate: writeGate, editor } = backend("Groceries\n");
    const left = editor();
    const right = editor();
    await left.edit("end");
    left.input("Groceries\nleft\n");
    await right.edit("end");
    expect(left.editing).toBe(false);
    expect(right.text).toBe("Groceries\nleft\n");
    expect(writeGate.live()).toEqual([]);
    left.input("Groceries\nlost\n");
    right.input("Groceries\nright\n");
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS);
    expect(store.calls.map((c) => c.body)).toEqual(["Groceries\nright\n"]);
  });

  it("the other editor's flush stores the draft under its holder's lease", async () => {
    const { store, editor } = backend("Groceries\n");
    const reader = editor();
    const writer = editor();
    await writer.edit("end");
    writer.input("Groceries\nx\n");
    expect(await reader.flush()).toBe(true);
    expect(store.body).toBe("Groceries\nx\n");
    expect(writer.editing).toBe(true);
  });
});

describe("unmounting", () => {
  it("finishes a rich editor, then lets the stored draft go", async () => {
    const { store, registry, editor } = backend("Groceries\n");
    const body = editor({ inline: true });
    await body.edit("passive");
    body.input("Groceries\nmilk\n");
    await body.unmount();
    expect(store.body).toBe("Groceries\nmilk\n");
    expect(registry.find(ID)).toBeUndefined();
    expect(await body.flush()).toBe(false);
  });

  it("keeps a draft with a save error for the unsaved notes list", async () => {
    const { store, registry, editor } = backend("Groceries\n");
    const body = editor({ inline: true });
    await body.edit("passive");
    store.failing = "No room";
    body.input("Groceries\nmilk\n");
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS);
    await body.unmount();
    expect(store.calls.length).toBe(1);
    const draft = registry.find(ID);
    expect(draft).toMatchObject({ body: "Groceries\nmilk\n", active: false, error: "No room" });
    expect(registry.safeToReload()).toBe(false);
  });

  it("waits for a save in flight before handing the draft back", async () => {
    const { store, registry, editor } = backend("Groceries\n");
    const body = editor({ inline: true });
    await body.edit("passive");
    const answer = gate();
    store.hold = answer.promise;
    body.input("Groceries\nmilk\n");
    let gone = false;
    void body.unmount().then(() => (gone = true));
    await settle();
    expect(gone).toBe(false);
    expect(registry.find(ID)?.active).toBe(true);
    answer.open();
    await settle();
    expect(gone).toBe(true);
    expect(registry.find(ID)).toBeUndefined();
  });
});

describe("task boxes in the reading view", () => {
  it("two quick toggles both land: the second builds on the first through the writer", async () => {
    const { store, toasts, editor } = backend("- [ ] milk\n- [ ] eggs\n");
    const body = editor();
    const answer = gate();
    store.hold = answer.promise;
    const first = body.toggle(0);
    await settle();
    const second = body.toggle(1);
    answer.open();
    store.hold = null;
    expect(await Promise.all([first, second])).toEqual([true, true]);
    expect(store.body).toBe("- [x] milk\n- [x] eggs\n");
    expect(toasts).toEqual([]);
    expect(await body.toggle(0)).toBe(true);
    expect(store.body).toBe("- [ ] milk\n- [x] eggs\n");
  });

  it("shows why a toggle was not stored", async () => {
    const { store, toasts, editor } = backend("- [ ] milk\n");
    const body = editor();
    store.failing = "";
    store.body = "- [ ] milk\n- [ ] tea\n";
    expect(await body.toggle(0)).toBe(false);
    expect(toasts).toEqual([CONFLICT]);
    expect(SAVE_FAILED).toBe("Kora could not save this note.");
  });
});
