import { describe, expect, it } from "vitest";
import { applePlatform, comboOfEvent, labels, normalise, type KeyPress } from "./combo";

type Press = Partial<KeyPress> & { key: string; altGraph?: boolean };

function press({ altGraph = false, ...init }: Press): KeyPress {
  return {
    code: "",
    ctrlKey: false,
    metaKey: false,
    altKey: false,
    shiftKey: false,
    getModifierState: (k) => k === "AltGraph" && altGraph,
    ...init,
  };
}

describe("combo of a key event", () => {
  it.each<[string, Press, string]>([
    ["a letter", { key: "k", code: "KeyK" }, "k"],
    ["Ctrl+Shift+K", { key: "K", code: "KeyK", ctrlKey: true, shiftKey: true }, "mod+shift+k"],
    ["Ctrl+[ on a US layout", { key: "[", code: "BracketLeft", ctrlKey: true }, "mod+bracketleft"],
    ["Ctrl+the [ key on the Slovenian layout (prints š)", { key: "š", code: "BracketLeft", ctrlKey: true }, "mod+bracketleft"],
    ["Ctrl+\\", { key: "\\", code: "Backslash", ctrlKey: true }, "mod+backslash"],
    ["Ctrl+Alt+\\", { key: "\\", code: "Backslash", ctrlKey: true, altKey: true }, "mod+alt+backslash"],
    ["Ctrl+Shift+\\", { key: "|", code: "Backslash", ctrlKey: true, shiftKey: true }, "mod+shift+backslash"],
    ["Ctrl+,", { key: ",", code: "Comma", ctrlKey: true }, "mod+comma"],
    ["Shift+/ typing ?", { key: "?", code: "Slash", shiftKey: true }, "?"],
    ["Shift+1 typing !", { key: "!", code: "Digit1", shiftKey: true }, "!"],
    ["Shift+A", { key: "A", code: "KeyA", shiftKey: true }, "shift+a"],
    ["Shift+Tab", { key: "Tab", code: "Tab", shiftKey: true }, "shift+tab"],
    ["the space bar", { key: " ", code: "Space" }, "space"],
    ["Escape", { key: "Escape", code: "Escape" }, "escape"],
    ["Shift+F6", { key: "F6", code: "F6", shiftKey: true }, "shift+f6"],
    ["Alt+Shift+ArrowUp", { key: "ArrowUp", code: "ArrowUp", altKey: true, shiftKey: true }, "alt+shift+arrowup"],
    ["Ctrl+Alt+Shift+F", { key: "F", code: "KeyF", ctrlKey: true, altKey: true, shiftKey: true }, "mod+alt+shift+f"],
    ["Cmd on Windows counts for nothing", { key: "k", code: "KeyK", metaKey: true }, "k"],
  ])("%s", (_, init, combo) => {
    expect(comboOfEvent(press(init), false)).toBe(combo);
  });

  it.each<[string, Press, string]>([
    ["Cmd+Shift+K", { key: "k", code: "KeyK", metaKey: true, shiftKey: true }, "mod+shift+k"],
    ["Ctrl+K", { key: "k", code: "KeyK", ctrlKey: true }, "k"],
    ["Cmd+Option+\\", { key: "«", code: "Backslash", metaKey: true, altKey: true }, "mod+alt+backslash"],
  ])("on Apple systems: %s", (_, init, combo) => {
    expect(comboOfEvent(press(init), true)).toBe(combo);
  });

  // AltGr on the Slovenian layout arrives as Ctrl+Alt with the AltGraph state set.
  it.each<[string, Press, string]>([
    ["AltGr+V typing @", { key: "@", code: "KeyV", ctrlKey: true, altKey: true, altGraph: true }, "@"],
    ["AltGr+F typing [", { key: "[", code: "KeyF", ctrlKey: true, altKey: true, altGraph: true }, "["],
    ["AltGr+G typing ]", { key: "]", code: "KeyG", ctrlKey: true, altKey: true, altGraph: true }, "]"],
    ["AltGr+B typing {", { key: "{", code: "KeyB", ctrlKey: true, altKey: true, altGraph: true }, "{"],
    ["AltGr+Q typing \\", { key: "\\", code: "KeyQ", ctrlKey: true, altKey: true, altGraph: true }, "\\"],
    ["AltGr+W typing |", { key: "|", code: "KeyW", ctrlKey: true, altKey: true, altGraph: true }, "|"],
    ["AltGr+ž typing ¤", { key: "¤", code: "Backslash", ctrlKey: true, altKey: true, altGraph: true }, "¤"],
    ["AltGr reported without Ctrl (Linux)", { key: "@", code: "KeyV", altGraph: true }, "@"],
    ["Ctrl+Alt+A printing nothing of its own", { key: "a", code: "KeyA", ctrlKey: true, altKey: true, altGraph: true }, "mod+alt+a"],
    ["real Ctrl+Alt+\\", { key: "\\", code: "Backslash", ctrlKey: true, altKey: true }, "mod+alt+backslash"],
    ["real Ctrl+Alt+V", { key: "v", code: "KeyV", ctrlKey: true, altKey: true }, "mod+alt+v"],
  ])("%s", (_, init, combo) => {
    expect(comboOfEvent(press(init), false)).toBe(combo);
  });
});

describe("normalise", () => {
  it.each([
    ["Shift+Mod+K", "mod+shift+k"],
    ["shift+alt+mod+ArrowUp", "mod+alt+shift+arrowup"],
    ["mod+k", "mod+k"],
    ["G  T", "g t"],
    ["Escape", "escape"],
    ["mod++", "mod++"],
    ["+", "+"],
    ["?", "?"],
    ["ctrl+mod+k", "mod+ctrl+k"], // not a modifier of ours: kept, so it never matches a plain k
  ])("%j → %j", (combo, normalised) => {
    expect(normalise(combo)).toBe(normalised);
  });
});

describe("labels", () => {
  it.each([
    ["mod+shift+k", false, ["Ctrl", "⇧", "K"]],
    ["mod+shift+k", true, ["⌘", "⇧", "K"]],
    ["mod+alt+backslash", false, ["Ctrl", "Alt", "\\"]],
    ["mod+alt+backslash", true, ["⌘", "⌥", "\\"]],
    ["g t", false, ["G", "T"]],
    ["mod+bracketleft", false, ["Ctrl", "["]],
    ["mod+bracketright", false, ["Ctrl", "]"]],
    ["mod+comma", false, ["Ctrl", ","]],
    ["mod+enter", false, ["Ctrl", "↵"]],
    ["escape", false, ["esc"]],
    ["mod+backspace", true, ["⌘", "⌫"]],
    ["alt+shift+arrowup", false, ["Alt", "⇧", "↑"]],
    ["arrowdown", false, ["↓"]],
    ["arrowleft", false, ["←"]],
    ["arrowright", false, ["→"]],
    ["shift+space", false, ["⇧", "Space"]],
    ["mod+tab", false, ["Ctrl", "⇥"]],
    ["home", false, ["Home"]],
    ["end", false, ["End"]],
    ["f1", false, ["F1"]],
    ["?", false, ["?"]],
    ["mod++", false, ["Ctrl", "+"]],
  ])("%j (Apple %s) → %j", (combo, apple, caps) => {
    expect(labels(combo, apple)).toEqual(caps);
  });
});

describe("platform", () => {
  it.each([
    [{ platform: "MacIntel" }, true],
    [{ platform: "iPhone" }, true],
    [{ platform: "Win32" }, false],
    [{ platform: "Linux x86_64", userAgent: "Macintosh" }, false],
    [{ platform: "", userAgent: "Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)" }, true],
  ])("%j is Apple: %s", (nav, apple) => {
    expect(applePlatform(nav)).toBe(apple);
  });
});
