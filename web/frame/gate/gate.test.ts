import { describe, expect, it, vi } from "vitest";
import { Gate, isLockCombo, type GateEnvironment } from "./gate.svelte";
import { UnsavedWork, type WorkspaceController } from "./workspace-controller";

function setup(flush: () => Promise<void> = async () => undefined) {
  let now = 1_000_000;
  const env: GateEnvironment = {
    vaultWorker: () => Promise.resolve(null),
    indexedDB: () => {
      throw new Error("not used");
    },
    now: () => now,
    reload: vi.fn(),
    hidden: () => false,
    host: () => null,
    download: vi.fn(),
    persistStorage: vi.fn(),
    carryNotice: vi.fn(),
    takeCarriedNotice: () => "",
  };
  const gate = new Gate(env);
  const workspace: WorkspaceController = {
    flush: vi.fn(flush),
    refresh: async () => undefined,
    whenReady: async () => undefined,
    showSettings: async () => undefined,
    closeSettings: () => undefined,
  };
  gate.workspace = workspace;
  gate.unlocked = true;
  return { gate, env, workspace, advance: (ms: number) => (now += ms) };
}

describe("locking", () => {
  it("saves, forgets the key and reloads", async () => {
    const { gate, env, workspace } = setup();
    await gate.lock();
    expect(workspace.flush).toHaveBeenCalled();
    expect(gate.session).toBeNull();
    expect(env.reload).toHaveBeenCalledOnce();
  });

  it.each([
    [new Error("Could not save"), "Could not save"],
    [new UnsavedWork(new Error("Save failed. Check free space and export a backup.")), "Save failed. Your draft is still in memory."],
  ])("keeps the window open behind the curtain when saving fails (%s)", async (failure, message) => {
    const { gate, env } = setup(() => Promise.reject(failure));
    await gate.lock();
    expect(gate.locking).toBe(true);
    expect(gate.error).toBe(message);
    expect(env.reload).not.toHaveBeenCalled();
    gate.returnToDraft();
    expect([gate.locking, gate.error, gate.unlocked]).toEqual([false, "", true]);
  });

  it("carries the page's notice across the reload to the lock screen", async () => {
    const { gate, env } = setup();
    gate.notice = "Backup restored. Unlock with its passphrase.";
    await gate.lock(true);
    expect(env.carryNotice).toHaveBeenCalledWith("Backup restored. Unlock with its passphrase.");
  });

  it.each([
    [{ key: "L", ctrlKey: true, shiftKey: true }, true],
    [{ key: "l", metaKey: true, shiftKey: true }, true],
    [{ key: "l", ctrlKey: true }, false],
    [{ key: "l", ctrlKey: true, altKey: true, shiftKey: true }, false],
    [{ key: "k", metaKey: true, shiftKey: true }, false],
  ])("takes %o as the lock shortcut: %s", (press, expected) => {
    expect(isLockCombo({ ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...press })).toBe(expected);
  });

  it("locks by shortcut only while protected", async () => {
    const { gate, env } = setup();
    const press = () => {
      const event = { key: "L", ctrlKey: false, metaKey: true, shiftKey: true, altKey: false, preventDefault: vi.fn() };
      gate.keyDown(event as unknown as KeyboardEvent);
      return event.preventDefault;
    };
    gate.protectedVault = false;
    expect(press()).not.toHaveBeenCalled();
    gate.protectedVault = true;
    expect(press()).toHaveBeenCalled();
    await vi.waitFor(() => expect(env.reload).toHaveBeenCalledOnce());
  });

  it("locks after five idle minutes only while protected", async () => {
    const { gate, env, advance } = setup();
    gate.protectedVault = false;
    advance(300_000);
    gate.checkIdle();
    expect(env.reload).not.toHaveBeenCalled();
    gate.protectedVault = true;
    gate.touch();
    advance(299_999);
    gate.checkIdle();
    expect(env.reload).not.toHaveBeenCalled();
    advance(1);
    gate.checkIdle();
    await vi.waitFor(() => expect(env.reload).toHaveBeenCalledOnce());
  });
});

describe("closing", () => {
  it("stays open with a message when saving fails, and tries again on the next request", async () => {
    let fail = true;
    const { gate, workspace } = setup(() => (fail ? Promise.reject(new Error("disk full")) : Promise.resolve()));
    const invoke = vi.fn(async () => ({ maximized: false }));
    gate.env.host = () => ({ invoke });
    await gate.closeRequest();
    expect(gate.error).toBe("Could not save before closing. Your draft is still open.");
    expect(gate.closing).toBe(false);
    expect(invoke).not.toHaveBeenCalled();
    fail = false;
    await gate.closeRequest();
    expect(workspace.flush).toHaveBeenCalledTimes(2);
    expect(invoke).toHaveBeenCalledWith("zelno_window", { action: "close" });
  });

  it("handles one close request at a time", async () => {
    let release: () => void = () => undefined;
    const { gate, workspace } = setup(() => new Promise<void>((done) => (release = done)));
    gate.env.host = () => ({ invoke: async () => undefined });
    const first = gate.closeRequest();
    await gate.closeRequest();
    release();
    await first;
    expect(workspace.flush).toHaveBeenCalledOnce();
  });
});

describe("downloads", () => {
  it.each([
    [{ name: "orlu-notes-2026-12-15.zelno", message: "The download folder is not writable." }, "Could not save orlu-notes-2026-12-15.zelno. The download folder is not writable."],
    [{ name: "x.zelno" }, "Could not save x.zelno."],
    [null, "Could not save the download."],
  ])("says when the host could not save %o", (detail, message) => {
    const { gate } = setup();
    gate.downloadFailed(detail);
    expect(gate.error).toBe(message);
  });
});

describe("theme", () => {
  it("stores the theme while unlocked and shows why when it could not", async () => {
    vi.stubGlobal("document", { documentElement: { setAttribute: vi.fn() } });
    const { gate, workspace } = setup();
    workspace.setPreference = vi.fn(() => Promise.reject(new Error("Another window changed this vault. Lock and unlock to reload it.")));
    gate.toggleTheme();
    expect(gate.theme).toBe("dark");
    expect(workspace.setPreference).toHaveBeenCalledWith("theme", "dark");
    await vi.waitFor(() => expect(gate.error).toBe("Another window changed this vault. Lock and unlock to reload it."));
    vi.unstubAllGlobals();
  });
});
