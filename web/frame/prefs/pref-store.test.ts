import { afterEach, describe, expect, it, vi } from "vitest";
import { PREF_DEFAULTS, getPref, installPrefs, isDeviceLocal, setPref, updatePref } from "./pref-store.svelte";

afterEach(() => installPrefs({}));

describe("preference store", () => {
  it("reads the defaults before anything is installed", () => {
    expect(getPref("theme")).toBe("dark");
    expect(getPref("terminal")).toEqual({ open: false });
    expect(getPref("calendar.view")).toBeUndefined();
  });

  it.each([
    ["theme", true],
    ["panes", true],
    ["deviceName", true],
    ["dnd.touch", true],
    ["amounts.hidden", true],
    ["sidebar.business", true],
    ["lock.db", true],
    ["recent", false],
    ["calendar.view", false],
    ["sidebars", false],
  ])("%s is device-local: %s", (key, local) => {
    expect(isDeviceLocal(key)).toBe(local);
  });

  const stored = { theme: "light", recent: ["item:a"], "calendar.view": "month", "sidebar.business": "collapsed" };
  it.each([
    ["no lock key", {}, { theme: "light", recent: ["item:a"], "calendar.view": "month", "sidebar.business": "collapsed" }],
    ["a false lock key", { "lock.db": false }, { theme: "light", recent: ["item:a"], "calendar.view": "month" }],
    ["lock mode", { "lock.db": "vault-2" }, { theme: "light", recent: [], "calendar.view": undefined, "sidebar.business": "collapsed" }],
  ])("merges the installed preferences with %s", (_name, lock, expected) => {
    installPrefs({ ...stored, ...lock });
    for (const [key, value] of Object.entries(expected)) expect(getPref(key), key).toEqual(value);
  });

  it("hands each write the new and the previous view, and keeps the new one", () => {
    const onChange = vi.fn();
    installPrefs({ theme: "light", recent: ["item:a"] }, onChange);
    const recent = getPref("recent");
    setPref("theme", "dark");
    expect(getPref("theme")).toBe("dark");
    // Unchanged keys keep their values, so readers of them see nothing new.
    expect(getPref("recent")).toBe(recent);
    const [next, previous] = onChange.mock.calls[0]!;
    expect(previous).toMatchObject({ theme: "light", recent: ["item:a"], deviceName: "mac" });
    expect(next).toMatchObject({ theme: "dark", recent: ["item:a"], deviceName: "mac" });

    updatePref("usage", (usage) => ({ ...(usage as object), palette: 1 }));
    expect(getPref("usage")).toEqual({ palette: 1 });
    expect(onChange).toHaveBeenCalledTimes(2);
  });

  it("lets a dropped key fall back to its default, and tells the writer it is gone", () => {
    const onChange = vi.fn();
    installPrefs({ deviceName: "desk", recent: ["item:a"] }, onChange);
    const recent = getPref("recent");
    setPref("deviceName", undefined);
    expect(getPref("deviceName")).toBe("mac");
    expect(getPref("recent")).toBe(recent);
    expect(onChange.mock.calls[0]![0]).not.toHaveProperty("deviceName");
  });

  it("shares frozen defaults that no reader can edit in place", () => {
    expect(() => (getPref("recent") as string[]).push("item:a")).toThrow(TypeError);
    expect(PREF_DEFAULTS["recent"]).toEqual([]);
  });

  it("starts again from the defaults when the vault closes", () => {
    const onChange = vi.fn();
    installPrefs({ theme: "light" }, onChange);
    installPrefs({});
    expect(getPref("theme")).toBe("dark");
    setPref("theme", "light");
    expect(onChange).not.toHaveBeenCalled();
  });
});
