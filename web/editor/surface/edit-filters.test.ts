import { describe, expect, it } from "vitest";
import { EditorSelection, EditorState, type Extension } from "@codemirror/state";
import { ensureSyntaxTree } from "@codemirror/language";
import { history, redo, undo } from "@codemirror/commands";
import { noteMarkdown } from "./markdown-language";
import { editGuard } from "./edit-guard";
import { taskSpace } from "./task-space";
import { hiddenTitle, hideLeadingH1 } from "./hidden-title";
import { cursorDocTextStart, cursorTextStart, selectTextStart } from "./home-keys";

// `|` marks the caret, `«` and `»` a selection (anchor first).
function stateOf(source: string, title = false, extra: Extension = []): EditorState {
  const caret = source.indexOf("|");
  const anchor = source.indexOf("«");
  const doc = source.replace(/[|«»]/g, "");
  let selection: EditorSelection | undefined;
  if (caret >= 0) selection = EditorSelection.single(caret);
  else if (anchor >= 0) selection = EditorSelection.single(anchor, source.indexOf("»") - 1);
  const state = EditorState.create({
    doc,
    ...(selection ? { selection } : {}),
    extensions: [noteMarkdown(), hideLeadingH1.of(title), hiddenTitle, taskSpace, editGuard, history(), extra],
  });
  ensureSyntaxTree(state, state.doc.length, 5000);
  return state;
}

function shown(state: EditorState): string {
  const { from, to, head } = state.selection.main;
  const doc = state.doc.toString();
  if (from === to) return doc.slice(0, head) + "|" + doc.slice(head);
  return doc.slice(0, from) + "«" + doc.slice(from, to) + "»" + doc.slice(to);
}

describe("deleting next to hidden markup", () => {
  // The deletion the library would make (it takes a whole atomic range), and what happens.
  it.each([
    ["Backspace after bold takes the last letter, not the closing marks", "a **bold**|", { from: 8, to: 10 }, "delete.backward", "a **bol|**"],
    ["Backspace after a link takes the last letter of its text", "[site](https://a.example)|", { from: 5, to: 25 }, "delete.backward", "[sit|](https://a.example)"],
    ["Backspace after a wikilink keeps its brackets", "see [[Budget]]|", { from: 12, to: 14 }, "delete.backward", "see [[Budge|]]"],
    ["Backspace at the start of bold text takes the character before the marks", "ab **|c**", { from: 3, to: 5 }, "delete.backward", "ab|**c**"],
    ["Delete before bold takes its first letter", "|**bold** x", { from: 0, to: 2 }, "delete.forward", "**|old** x"],
    ["a deletion reaching into the closing marks keeps them", "x **bold**|", { from: 4, to: 10 }, "delete.group.backward", "x **|**"],
  ])("%s", (_name, source, range, userEvent, expected) => {
    const state = stateOf(source);
    const next = state.update({ changes: range, userEvent }).state;
    expect(shown(next)).toBe(expected);
  });

  it("a whole piece of standalone markup still goes at once (a heading's marks)", () => {
    const state = stateOf("## |Head");
    const next = state.update({ changes: { from: 0, to: 3 }, userEvent: "delete.backward" }).state;
    expect(next.doc.toString()).toBe("Head");
  });

  it.each([
    ["undo", "undo"],
    ["redo", "redo"],
    ["an outside replacement", undefined],
  ])("%s passes untouched", (_name, userEvent) => {
    const state = stateOf("a **bold**|");
    const next = state.update({ changes: { from: 8, to: 10 }, ...(userEvent ? { userEvent } : {}) }).state;
    expect(next.doc.toString()).toBe("a **bold");
  });

  it("one Backspace after bold is one undo step that brings the letter back", () => {
    let state = stateOf("a **bold**|");
    state = state.update({ changes: { from: 8, to: 10 }, userEvent: "delete.backward" }).state;
    const dispatch = (tr: { state: EditorState }) => (state = tr.state);
    expect(state.doc.toString()).toBe("a **bol**");
    undo({ state, dispatch });
    expect(state.doc.toString()).toBe("a **bold**");
    redo({ state, dispatch });
    expect(state.doc.toString()).toBe("a **bol**");
  });
});

describe("the hidden title heading", () => {
  const body = "# Plan\n\n|First line\nSecond";

  it.each([
    ["select all and type keeps the heading", { from: 0, to: 25, insert: "x" }, "input.type", "# Plan\n\nx|"],
    ["select all and delete keeps the heading", { from: 0, to: 25 }, "delete.selection", "# Plan\n\n|"],
    ["Backspace at the first visible line leaves the heading alone", { from: 7, to: 8 }, "delete.backward", "# Plan\n\n|First line\nSecond"],
    ["typing inside the hidden lines lands on the first visible line", { from: 3, insert: "z" }, "input.type", "# Plan\n\nz|First line\nSecond"],
    ["a paste over everything keeps the heading", { from: 0, to: 25, insert: "new" }, "input.paste", "# Plan\n\nnew|"],
  ])("%s", (_name, change, userEvent, expected) => {
    const state = stateOf(body, true);
    const next = state.update({ changes: change, userEvent }).state;
    expect(shown(next)).toBe(expected);
  });

  it("text typed after a heading that is the whole note goes on a line of its own", () => {
    const state = stateOf("# Plan|", true);
    const next = state.update({ changes: { from: 6, insert: "a" }, userEvent: "input.type" }).state;
    expect(shown(next)).toBe("# Plan\na|");
  });

  it.each([
    ["without the title hidden, select all and type replaces everything", false, "input.type"],
    ["an outside replacement replaces everything", true, undefined],
  ])("%s", (_name, title, userEvent) => {
    const state = stateOf(body, title);
    const next = state.update({ changes: { from: 0, to: 25, insert: "x" }, ...(userEvent ? { userEvent } : {}) }).state;
    expect(next.doc.toString()).toBe("x");
  });

  it.each([
    ["heading, blank lines, text: all but the text are hidden", "\n# Plan\n\n\nText", 10],
    ["heading and blank lines only: the last blank line stays to write on", "# Plan\n\n\n", 9],
    ["the heading alone", "# Plan", 6],
    ["a level-2 heading is not the title", "## Plan\nText", 0],
    ["text before the heading", "Intro\n# Plan", 0],
  ])("%s", (_name, doc, end) => {
    expect(stateOf(doc, true).field(hiddenTitle)?.end ?? 0).toBe(end);
  });

  it("turning the prop off shows the heading again", () => {
    expect(stateOf("# Plan\nText", false).field(hiddenTitle)).toBeNull();
  });
});

describe("the task space", () => {
  it.each([
    ["a letter right after a bare box gets its space", "- [ ]|", "x", "- [ ] x|"],
    ["a numbered checked box too", "1. [x]|", "d", "1. [x] d|"],
    ["a space typed there is left as it is", "- [ ]|", " ", "- [ ] |"],
    ["a box in fenced code stays code", "```\n- [ ]|\n```", "x", "```\n- [ ]x|\n```"],
    ["a box with text after it is not bare", "- [ ] a|", "b", "- [ ] ab|"],
    ["text that is not a list line", "[ ]|", "x", "[ ]x|"],
  ])("%s", (_name, source, typed, expected) => {
    const state = stateOf(source);
    const at = state.selection.main.head;
    const next = state.update({ changes: { from: at, insert: typed }, selection: EditorSelection.single(at + typed.length), userEvent: "input.type" }).state;
    expect(shown(next)).toBe(expected);
  });
});

describe("Home keys", () => {
  function press(source: string, command: typeof cursorTextStart, title = false): string {
    let state = stateOf(source, title);
    command({ state, dispatch: (tr) => (state = tr.state) });
    return shown(state);
  }

  it.each([
    ["past a heading's marks", "## Head|ing", cursorTextStart, "## |Heading"],
    ["past a task box", "- [ ] bu|y", cursorTextStart, "- [ ] |buy"],
    ["past a quote mark and a bullet", "> - it|em", cursorTextStart, "> - |item"],
    ["a plain line's start", "plain te|xt", cursorTextStart, "|plain text"],
    ["past bold marks that open the line", "**bo|ld** x", cursorTextStart, "**|bold** x"],
    ["Mod-Home past the first line's markup", "# A\ntext|", cursorDocTextStart, "# |A\ntext"],
  ])("%s", (_name, source, command, expected) => {
    expect(press(source, command)).toBe(expected);
  });

  it("Mod-Home goes past the hidden title heading", () => {
    expect(press("# Plan\n\n- [ ] one\ntwo|", cursorDocTextStart, true)).toBe("# Plan\n\n- [ ] |one\ntwo");
  });

  it("Shift+Home extends the selection to the text's start", () => {
    expect(press("## Head|ing", selectTextStart)).toBe("## «Head»ing");
  });
});
