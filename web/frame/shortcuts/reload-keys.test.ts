import { describe, expect, it } from "vitest";
import { blockReloadKeys, isReloadKey } from "./reload-keys";

const press = (key: string, code: string, mods: { ctrl?: boolean; meta?: boolean; alt?: boolean; shift?: boolean } = {}) => ({
  key,
  code,
  ctrlKey: mods.ctrl ?? false,
  metaKey: mods.meta ?? false,
  altKey: mods.alt ?? false,
  shiftKey: mods.shift ?? false,
});

describe("isReloadKey", () => {
  it.each([
    ["F5", press("F5", "F5"), true],
    ["Ctrl+F5", press("F5", "F5", { ctrl: true }), true],
    ["Ctrl+R", press("r", "KeyR", { ctrl: true }), true],
    ["Ctrl+Shift+R", press("R", "KeyR", { ctrl: true, shift: true }), true],
    ["⌘R", press("r", "KeyR", { meta: true }), true],
    // Another layout prints something else on the R key; the key's place still reloads.
    ["Ctrl+R on a Cyrillic layout", press("к", "KeyR", { ctrl: true }), true],
    ["R typed", press("r", "KeyR"), false],
    ["Ctrl+Alt+R", press("r", "KeyR", { ctrl: true, alt: true }), false],
    ["Ctrl+T", press("t", "KeyT", { ctrl: true }), false],
  ])("%s → %s", (_name, event, expected) => {
    expect(isReloadKey(event)).toBe(expected);
  });
});

describe("blockReloadKeys", () => {
  it("prevents the reload keys' default until it is undone, and leaves other keys alone", () => {
    const target = new EventTarget();
    const stop = blockReloadKeys(target as unknown as Window);
    // Node has no KeyboardEvent; the listener reads only these fields.
    const send = (init: Partial<ReturnType<typeof press>>) => {
      const event = Object.assign(new Event("keydown", { cancelable: true }), press("", ""), init);
      target.dispatchEvent(event);
      return event.defaultPrevented;
    };
    expect(send({ key: "F5", code: "F5" })).toBe(true);
    expect(send({ key: "a", code: "KeyA", ctrlKey: true })).toBe(false);
    stop();
    expect(send({ key: "F5", code: "F5" })).toBe(false);
  });
});
