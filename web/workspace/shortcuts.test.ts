import { describe, expect, it } from "vitest";
import { comboOfEvent, normalise } from "../frame/shortcuts/combo";
import {
  WORKSPACE_SHORTCUTS,
  shortcutIdOf,
  shortcutIdOfPress,
  shortcutVerdict,
  workspaceShortcut,
  type ShortcutContext,
  type WorkspaceOverlay,
  type WorkspacePress,
  type WorkspaceShortcutId,
} from "./shortcuts";

// `mod` is the platform's command key: Ctrl elsewhere, Command on Apple systems.
type Press = Partial<WorkspacePress> & { key: string; code: string; mod?: boolean; altGraph?: boolean };

function press({ mod = false, altGraph = false, ...init }: Press, apple: boolean): WorkspacePress {
  return {
    ctrlKey: mod && !apple,
    metaKey: mod && apple,
    altKey: false,
    shiftKey: false,
    getModifierState: (k) => k === "AltGraph" && altGraph,
    ...init,
  };
}

// Every key of the table, as a US keyboard reports it.
const TABLE_PRESSES: [WorkspaceShortcutId, Press][] = [
  ["settings", { key: ",", code: "Comma", mod: true }],
  ["help", { key: "F1", code: "F1" }],
  ["search", { key: "k", code: "KeyK", mod: true }],
  ["new-note", { key: "n", code: "KeyN", mod: true }],
  ["new-note", { key: "N", code: "KeyN", mod: true, shiftKey: true }],
  ["new-tab", { key: "t", code: "KeyT", mod: true }],
  ["close-tab", { key: "w", code: "KeyW", mod: true }],
  ["next-tab", { key: "Tab", code: "Tab", mod: true }],
  ["previous-tab", { key: "Tab", code: "Tab", mod: true, shiftKey: true }],
  ["split", { key: "|", code: "Backslash", mod: true, shiftKey: true }],
  ["pane-1", { key: "1", code: "Digit1", mod: true }],
  ["pane-2", { key: "2", code: "Digit2", mod: true }],
  ["pane-3", { key: "3", code: "Digit3", mod: true }],
  ["focus-mode", { key: "F", code: "KeyF", mod: true, altKey: true, shiftKey: true }],
  ["navigation", { key: "\\", code: "Backslash", mod: true }],
  ["details", { key: "\\", code: "Backslash", mod: true, altKey: true }],
  ["files", { key: "E", code: "KeyE", mod: true, shiftKey: true }],
  ["recent", { key: "R", code: "KeyR", mod: true, shiftKey: true }],
  ["bookmarks", { key: "B", code: "KeyB", mod: true, shiftKey: true }],
  ["all-notes", { key: "a", code: "KeyA", mod: true, altKey: true }],
  ["region-next", { key: "F6", code: "F6" }],
  ["region-previous", { key: "F6", code: "F6", shiftKey: true }],
  ["rename", { key: "F2", code: "F2" }],
  ["undo", { key: "z", code: "KeyZ", mod: true }],
  ["redo", { key: "Z", code: "KeyZ", mod: true, shiftKey: true }],
  ["redo", { key: "y", code: "KeyY", mod: true }],
];

describe("workspace keys from key presses", () => {
  it.each(TABLE_PRESSES)("%s from %j, on Windows and Linux and on Apple systems", (id, init) => {
    expect(shortcutIdOfPress(press(init, false), false)).toBe(id);
    expect(shortcutIdOfPress(press(init, true), true)).toBe(id);
  });

  it("reaches every combo of the table", () => {
    const reached = new Set(TABLE_PRESSES.map(([, init]) => comboOfEvent(press(init, false), false)));
    expect(reached).toEqual(new Set(WORKSPACE_SHORTCUTS.flatMap((s) => s.combos)));
  });

  it.each<[string, WorkspaceShortcutId, Press]>([
    ["Caps Lock on: Ctrl+N reports N", "new-note", { key: "N", code: "KeyN", mod: true }],
    ["Slovenian layout: Ctrl+ž on the \\ key", "navigation", { key: "ž", code: "Backslash", mod: true }],
    ["Slovenian layout: Ctrl+Shift+Ž", "split", { key: "Ž", code: "Backslash", mod: true, shiftKey: true }],
    ["Slovenian layout: Ctrl+Alt+A with the AltGraph state set", "all-notes", { key: "a", code: "KeyA", mod: true, altKey: true, altGraph: true }],
    ["German layout: Ctrl+Shift+Z on the key printing Y", "redo", { key: "Z", code: "KeyY", mod: true, shiftKey: true }],
  ])("%s gives %s", (_, id, init) => {
    expect(shortcutIdOfPress(press(init, false), false)).toBe(id);
  });

  it.each<[string, Press, boolean]>([
    ["AltGr+ž typing ¤ (Ctrl+Alt on the \\ key)", { key: "¤", code: "Backslash", ctrlKey: true, altKey: true, altGraph: true }, false],
    ["AltGr+Q typing \\", { key: "\\", code: "KeyQ", ctrlKey: true, altKey: true, altGraph: true }, false],
    ["AltGr+Shift+F typing a symbol", { key: "ª", code: "KeyF", ctrlKey: true, altKey: true, shiftKey: true, altGraph: true }, false],
    ["Ctrl+Shift+1 typing !", { key: "!", code: "Digit1", mod: true, shiftKey: true }, false],
    ["Ctrl+Alt+1 (no such key)", { key: "1", code: "Digit1", mod: true, altKey: true }, false],
    ["a plain letter", { key: "n", code: "KeyN" }, false],
    ["a plain Tab", { key: "Tab", code: "Tab" }, false],
    ["Shift+F1", { key: "F1", code: "F1", shiftKey: true }, false],
    ["the Windows key with W", { key: "w", code: "KeyW", metaKey: true }, false],
    ["Ctrl+W on an Apple system", { key: "w", code: "KeyW", ctrlKey: true }, true],
    ["Ctrl+Z while composing text", { key: "z", code: "KeyZ", mod: true, isComposing: true }, false],
    ["a dead key with Ctrl", { key: "Dead", code: "Equal", mod: true }, false],
    ["Ctrl+R (reload is not a workspace key)", { key: "r", code: "KeyR", mod: true }, false],
  ])("%s is no workspace key", (_, init, apple) => {
    expect(shortcutIdOfPress(press(init, apple), apple)).toBeNull();
  });
});

describe("workspace keys from combos", () => {
  it.each<[string, WorkspaceShortcutId | null]>([
    ["mod+comma", "settings"],
    ["Shift+Mod+Z", "redo"],
    ["MOD+K", "search"],
    ["shift+alt+mod+F", "focus-mode"],
    ["mod+alt+backslash", "details"],
    ["mod+alt+shift+backslash", null],
    ["mod+\\", null],
    ["mod+shift+k", null],
    ["g n", null],
    ["", null],
  ])("%j → %s", (combo, id) => {
    expect(shortcutIdOf(combo)).toBe(id);
  });

  it("gives each combo one id, written as the engine writes combos", () => {
    const combos = WORKSPACE_SHORTCUTS.flatMap((s) => s.combos);
    expect(new Set(combos).size).toBe(combos.length);
    for (const combo of combos) expect(normalise(combo)).toBe(combo);
    expect(new Set(WORKSPACE_SHORTCUTS.map((s) => s.id)).size).toBe(WORKSPACE_SHORTCUTS.length);
  });
});

describe("whether a workspace key runs", () => {
  const calm: ShortcutContext = { overlays: [], editable: false, bodyEditor: false, ownHistory: false, inPane: true };
  const inTitle = { editable: true, inPane: true };
  const inBody = { editable: true, bodyEditor: true, inPane: true };
  const open = (...overlays: WorkspaceOverlay[]) => ({ overlays });

  it.each<[string, WorkspaceShortcutId, Partial<ShortcutContext>, string]>([
    ["Mod-w on a tab", "close-tab", {}, "run"],
    ["Mod-n while typing in a title", "new-note", inTitle, "run"],
    ["Mod-n with a menu open", "new-note", open("menu"), "swallow"],
    ["F6 with a formatting menu open", "region-next", open("formatting-menu"), "swallow"],
    ["Mod-k with the palette open (closes it)", "search", open("palette"), "run"],
    ["Mod-k with a sheet open", "search", open("sheet"), "swallow"],
    ["F1 with a formatting guide open (closes it)", "help", open("formatting-guide"), "run"],
    ["F1 with the shortcut dialog open", "help", open("shortcut-dialog"), "swallow"],
    ["F1 with a date picker open", "help", open("date-picker"), "swallow"],
    ["Mod-z outside any input", "undo", {}, "run"],
    ["Mod-z in a text input", "undo", inTitle, "pass"],
    ["Mod-z in the body editor", "undo", inBody, "pass"],
    ["Mod-Shift-z in an editor toolbar", "redo", { ownHistory: true }, "pass"],
    ["Mod-y in a drawing keeping its own history", "redo", { ownHistory: true, inPane: true }, "pass"],
    ["Mod-z in a sheet's text field", "undo", { ...inTitle, inPane: false, overlays: ["sheet"] }, "pass"],
    ["Mod-z outside inputs with a confirmation open", "undo", open("confirmation"), "swallow"],
    ["F2 on a pane's tab", "rename", {}, "run"],
    ["F2 in the body editor", "rename", inBody, "run"],
    ["F2 in another text input of the pane", "rename", inTitle, "pass"],
    ["F2 outside the panes", "rename", { inPane: false }, "pass"],
    ["F2 in a pane with a menu open", "rename", open("menu"), "swallow"],
  ])("%s: %s", (_, id, context, verdict) => {
    expect(shortcutVerdict(workspaceShortcut(id), { ...calm, ...context })).toBe(verdict);
  });
});
