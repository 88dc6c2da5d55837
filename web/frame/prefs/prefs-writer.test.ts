import { afterEach, describe, expect, it, vi } from "vitest";
import type { Prefs } from "../../core/index";
import { installPrefs, setPref } from "./pref-store.svelte";
import { createPrefsWriter } from "./prefs-writer";

/**
 * The vault's stored preferences behind the two calls the writer uses. A coordinated backend
 * stores the keys that differ between base and next; one without coordination stores next whole.
 */
function fakeBackend(stored: Prefs, coordinated: boolean) {
  const backend = {
    stored,
    writes: [] as Prefs[],
    failures: [] as unknown[],
    busy: 0,
    overlapped: false,
    prefs: () => structuredClone(backend.stored),
    async savePrefs(next: Prefs, base: Prefs) {
      backend.overlapped ||= backend.busy > 0;
      backend.busy += 1;
      await Promise.resolve();
      backend.busy -= 1;
      if (backend.failures.length > 0) throw backend.failures.shift();
      if (!coordinated) backend.stored = structuredClone(next);
      else {
        for (const key of new Set([...Object.keys(base), ...Object.keys(next)])) {
          if (JSON.stringify(base[key]) === JSON.stringify(next[key])) continue;
          if (next[key] === undefined) delete backend.stored[key];
          else backend.stored[key] = structuredClone(next[key]);
        }
      }
      backend.writes.push(structuredClone(backend.stored));
    },
  };
  return backend;
}

afterEach(() => installPrefs({}));

describe.each([
  ["coordinated", true],
  ["uncoordinated", false],
])("preference writer over a %s backend", (_name, coordinated) => {
  it.each([
    ["unlocked", { theme: "dark", recent: ["item:a"], "dnd.touch": true }],
    ["lock mode", { theme: "dark", recent: ["item:a"], "dnd.touch": true, "lock.db": true }],
  ])("stores only the changed key, no defaults and no loss, %s", async (_mode, stored) => {
    const backend = fakeBackend(structuredClone(stored), coordinated);
    const writer = createPrefsWriter(backend, vi.fn());
    installPrefs({ theme: "light", ...backend.prefs() }, writer.change);
    setPref("deviceName", "desk");
    setPref("dnd.touch", undefined);
    await writer.flush();
    const { "dnd.touch": _dropped, ...kept } = stored;
    expect(backend.stored).toEqual({ ...kept, deviceName: "desk" });
  });

  it("writes one change at a time, and the ones made meanwhile together after it", async () => {
    const backend = fakeBackend({}, coordinated);
    const writer = createPrefsWriter(backend, vi.fn());
    installPrefs({}, writer.change);
    setPref("theme", "light");
    setPref("usage", { palette: 1 });
    setPref("usage", { palette: 2 });
    await writer.flush();
    expect(backend.overlapped).toBe(false);
    expect(backend.writes).toEqual([{ theme: "light" }, { theme: "light", usage: { palette: 2 } }]);
  });

  it("reports a failed write, holds later changes, and flush retries them onto what is stored then", async () => {
    const backend = fakeBackend({ recent: ["item:a"] }, coordinated);
    const onError = vi.fn();
    const writer = createPrefsWriter(backend, onError);
    installPrefs({ theme: "light", ...backend.prefs() }, writer.change);
    backend.failures.push(new Error("Vault is locked"));
    setPref("theme", "dark");
    await vi.waitFor(() => expect(onError).toHaveBeenCalledWith("Vault is locked"));
    setPref("deviceName", "desk");
    // Another window stored a key meanwhile.
    backend.stored["usage"] = { palette: 3 };
    expect(backend.writes).toEqual([]);

    await writer.flush();
    expect(backend.stored).toEqual({ recent: ["item:a"], usage: { palette: 3 }, theme: "dark", deviceName: "desk" });
    expect(backend.writes).toHaveLength(1);
    expect(onError).toHaveBeenCalledTimes(1);
  });
});

describe("preference writer failures", () => {
  it.each([
    ["an error's message", new Error("Storage is full"), "Storage is full"],
    ["a fixed sentence for anything else", "broken", "Could not save preferences"],
  ])("reports %s", async (_name, failure, message) => {
    const backend = fakeBackend({}, true);
    const onError = vi.fn();
    const writer = createPrefsWriter(backend, onError);
    backend.failures.push(failure);
    writer.change({ theme: "dark" }, {});
    await vi.waitFor(() => expect(onError).toHaveBeenCalledWith(message));
  });

  it("rejects a flush whose retry fails too, and keeps the changes for the next one", async () => {
    const backend = fakeBackend({}, true);
    const writer = createPrefsWriter(backend, vi.fn());
    const again = new Error("Vault is locked");
    backend.failures.push(new Error("first"), again);
    writer.change({ theme: "dark" }, {});
    await expect(writer.flush()).rejects.toBe(again);
    await writer.flush();
    expect(backend.stored).toEqual({ theme: "dark" });
  });

  it("resolves a flush at once when nothing is pending", async () => {
    const backend = fakeBackend({}, true);
    const writer = createPrefsWriter(backend, vi.fn());
    writer.change({ theme: "dark", recent: [] }, { theme: "dark", recent: [] });
    await writer.flush();
    expect(backend.writes).toEqual([]);
  });
});
