import { describe, expect, it } from "vitest";
import { EditorSelection, EditorState, type Transaction } from "@codemirror/state";
import { history, undo } from "@codemirror/commands";
import { noteMarkdown } from "./markdown-language";
import { hiddenTitle, hideLeadingH1 } from "./hidden-title";
import { formatTransaction } from "./format-run";

function stateOf(doc: string, from: number, to = from, title = false): EditorState {
  return EditorState.create({
    doc,
    selection: EditorSelection.single(from, to),
    extensions: [noteMarkdown(), history(), hideLeadingH1.of(title), hiddenTitle],
  });
}

function changed(tr: Transaction): Array<[number, number, string]> {
  const out: Array<[number, number, string]> = [];
  tr.changes.iterChanges((from, to, _a, _b, text) => out.push([from, to, text.toString()]));
  return out;
}

describe("running a formatting command", () => {
  it.each([
    ["bold wraps the selected word and keeps it selected", "a\nword\nc", [2, 6], "bold", "a\n**word**\nc", [4, 8]],
    ["heading 2 over two lines replaces only their starts", "top\none\ntwo\nend", [5, 9], "h2", "top\n## one\n## two\nend", [4, 17]],
    ["a divider goes after the selected line", "a\nb", [0, 0], "divider", "a\n\n---\nb", null],
  ] as const)("%s", (_name, doc, [from, to], id, after, selection) => {
    const state = stateOf(doc, from, to);
    const tr = state.update(formatTransaction(state, id)!);
    expect(tr.state.doc.toString()).toBe(after);
    if (selection) expect([tr.state.selection.main.from, tr.state.selection.main.to]).toEqual(selection);
  });

  it("replaces no more than what changed, inside the touched lines", () => {
    const filler = "plain line\n".repeat(2000);
    const doc = `${filler}- item\n${filler}`;
    const at = filler.length + 3;
    const state = stateOf(doc, at);
    const tr = state.update(formatTransaction(state, "checklist")!);
    expect(changed(tr)).toEqual([[filler.length + 2, filler.length + 2, "[ ] "]]);
  });

  it("is one undo step between typing before and after it", () => {
    let state = stateOf("word", 4);
    const type = (text: string) => {
      const at = state.selection.main.head;
      state = state.update({ changes: { from: at, insert: text }, selection: EditorSelection.single(at + text.length), userEvent: "input.type" }).state;
    };
    type("s");
    state = state.update({ ...formatTransaction(state, "h1")!, selection: EditorSelection.single(7) }).state;
    type("!");
    const steps: string[] = [];
    while (undo({ state, dispatch: (tr) => (state = tr.state) })) steps.push(state.doc.toString());
    expect(steps).toEqual(["# words", "words", "word"]);
  });

  it("leaves the hidden title heading out of a select-all", () => {
    const doc = "# Plan\n\none\ntwo";
    const state = stateOf(doc, 0, doc.length, true);
    const tr = state.update(formatTransaction(state, "bullet")!);
    expect(tr.state.doc.toString()).toBe("# Plan\n\n- one\n- two");
  });
});
