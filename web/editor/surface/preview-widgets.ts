// What the live preview draws in place of markup: task boxes, list marks, rules and the empty
// cells of a table row.
import { EditorSelection } from "@codemirror/state";
import { EditorView, WidgetType } from "@codemirror/view";

const BOX = /\[[ xX]\]/;

/** Flips the first box of the line at `pos`; true when there was one. */
export function toggleTaskLine(view: EditorView, pos: number, refocus: boolean): boolean {
  const line = view.state.doc.lineAt(pos);
  const m = BOX.exec(line.text);
  if (!m) return false;
  const from = line.from + m.index + 1;
  const insert = line.text[m.index + 1] === " " ? "x" : " ";
  let selection: EditorSelection | undefined;
  if (refocus) {
    // After the box and the one space or tab that follows it.
    const after = from + 2;
    const next = view.state.doc.sliceString(after, after + 1);
    selection = EditorSelection.single(next === " " || next === "\t" ? after + 1 : after);
  }
  view.dispatch({ changes: { from, to: from + 1, insert }, userEvent: "input.toggle", ...(selection ? { selection } : {}) });
  if (refocus) view.focus();
  return true;
}

export class TaskBox extends WidgetType {
  constructor(readonly checked: boolean) {
    super();
  }

  override eq(other: TaskBox): boolean {
    return other.checked === this.checked;
  }

  toDOM(view: EditorView): HTMLElement {
    const box = document.createElement("span");
    box.className = this.checked ? "cm-note-task cm-note-task-on" : "cm-note-task";
    box.setAttribute("role", "checkbox");
    box.setAttribute("aria-checked", String(this.checked));
    box.setAttribute("aria-label", this.checked ? "Completed task" : "Open task");
    box.setAttribute("contenteditable", "false");
    box.tabIndex = 0;
    const at = () => view.posAtDOM(box);
    // A press on the box leaves the caret and the focus where they are.
    box.addEventListener("mousedown", (event) => event.preventDefault());
    box.addEventListener("click", (event) => {
      event.preventDefault();
      toggleTaskLine(view, at(), false);
    });
    box.addEventListener("keydown", (event) => {
      if (event.key !== " " && event.key !== "Enter") return;
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      event.preventDefault();
      event.stopPropagation();
      toggleTaskLine(view, at(), true);
    });
    return box;
  }

  override ignoreEvent(): boolean {
    return true;
  }
}

export class ListMark extends WidgetType {
  constructor(readonly text: string) {
    super();
  }

  override eq(other: ListMark): boolean {
    return other.text === this.text;
  }

  toDOM(): HTMLElement {
    const mark = document.createElement("span");
    mark.className = this.text === "•" ? "cm-note-list-mark cm-note-bullet" : "cm-note-list-mark";
    mark.textContent = this.text;
    return mark;
  }
}

export class Rule extends WidgetType {
  override eq(): boolean {
    return true;
  }

  toDOM(): HTMLElement {
    const rule = document.createElement("span");
    rule.className = "cm-note-rule";
    rule.setAttribute("aria-hidden", "true");
    return rule;
  }
}

export class EmptyCells extends WidgetType {
  constructor(readonly count: number) {
    super();
  }

  override eq(other: EmptyCells): boolean {
    return other.count === this.count;
  }

  toDOM(): HTMLElement {
    const cells = document.createElement("span");
    cells.className = "cm-note-table-gap";
    for (let k = 0; k < this.count; k++) {
      const cell = cells.appendChild(document.createElement("span"));
      cell.className = "cm-note-table-cell";
    }
    return cells;
  }
}
