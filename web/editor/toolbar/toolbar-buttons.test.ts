import { describe, expect, it } from "vitest";
import { MORE_ENTRIES, pressedOf, TOOLBAR_BUTTONS } from "./toolbar-buttons";

describe("toolbar buttons", () => {
  it("name their keys in the hints as the app writes them", () => {
    expect(Object.fromEntries(TOOLBAR_BUTTONS.map((b) => [b.label, b.hint]))).toEqual({
      Bold: "Bold · Ctrl/⌘ B",
      Italic: "Italic · Ctrl/⌘ I",
      "Plain paragraph": "Plain paragraph · Ctrl/⌘ Alt 0",
      "Heading 1": "Heading 1 · Ctrl/⌘ Alt 1",
      "Heading 2": "Heading 2 · Ctrl/⌘ Alt 2",
      "Heading 3": "Heading 3 · Ctrl/⌘ Alt 3",
      "Heading 4": "Heading 4 · Ctrl/⌘ Alt 4",
      "Heading 5": "Heading 5 · Ctrl/⌘ Alt 5",
      "Heading 6": "Heading 6 · Ctrl/⌘ Alt 6",
      "Bullet list": "Bullet list · Ctrl/⌘ Shift 8",
      Checklist: "Checklist · Ctrl/⌘ Shift 9",
    });
    // With the More formatting button, twelve in all; the menu holds the other nine.
    expect(TOOLBAR_BUTTONS.length + 1).toBe(12);
    expect(MORE_ENTRIES.map((e) => e.label)).toEqual([
      "Numbered list",
      "Quote",
      "Strikethrough",
      "Inline code",
      "Code block",
      "Link",
      "Divider",
      "Table",
      "Clear formatting",
    ]);
  });

  it.each([
    // pressed states → the buttons shown pressed
    [{ bold: true, italic: false, level: 0 }, ["bold", "text"]],
    [{ bold: false, italic: true, level: 2 }, ["italic", "h2"]],
    [{ bold: false, italic: false, level: 6 }, ["h6"]],
  ])("%o presses %o", (state, ids) => {
    expect(TOOLBAR_BUTTONS.filter((b) => pressedOf(b.id, state)).map((b) => b.id)).toEqual(ids);
    expect(pressedOf("bullet", state)).toBeUndefined();
  });
});
