import { beforeEach, describe, expect, it } from "vitest";
import { createLocalBackend, defaultDocument, registerCoreOps } from "../../core/index";
import { rec } from "../../core/ops/test-vault";
import { app } from "../../frame/app-store.svelte";
import { setBackend } from "../../frame/backend";
import { dismiss, toasts } from "../../frame/toasts.svelte";
import { Suggestions, type SuggestionField } from "./suggestions.svelte";

registerCoreOps();

/** A text with a caret, edited as a field is. */
function fieldOf(text: string, caret = text.length) {
  const field = {
    text,
    caretAt: caret as number | null,
    caret: () => field.caretAt,
    slice: (from: number, to: number) => field.text.slice(from, to),
    replace(from: number, to: number, insert: string) {
      field.text = field.text.slice(0, from) + insert + field.text.slice(to);
      field.caretAt = from + insert.length;
    },
    escapeTarget: {},
  };
  return field satisfies SuggestionField;
}

const key = (name: string, extra: Partial<KeyboardEvent> = {}) => ({ key: name, defaultPrevented: false, isComposing: false, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...extra }) as KeyboardEvent;

beforeEach(() => {
  const backend = createLocalBackend({
    document: {
      ...defaultDocument(),
      recs: [
        ...defaultDocument().recs,
        rec("item:budget", "item", { title: "Budget", body: { folder: "folder:notes-inbox" } }),
        rec("item:budapest", "item", { title: "Budapest trip", body: { folder: "folder:notes-inbox" } }),
        rec("person:ana", "person", { title: "Ana Novak", folder: "folder:wiki-people", handle: "ana", tags: [] }),
      ],
    },
    persist: async () => undefined,
  });
  setBackend(backend);
  app.state = backend.state;
  app.status = { online: true, pending: 0, locked: false, channel: "" };
  for (const item of toasts.items) dismiss(item.id);
});

const labels = (s: Suggestions) => s.rows.map((row) => row.label);

describe("suggestions", () => {
  it("offers matches, then the creation row, and closes when the query ends", () => {
    const s = new Suggestions({ noteId: () => undefined });
    const field = fieldOf("see [[Bud");
    s.refreshIn(field);
    expect(labels(s)).toEqual(["Budapest trip", "Budget", "Create note 'Bud'"]);
    expect(s.from).toBe(4);
    field.text = "see [[Bud]] ";
    field.caretAt = field.text.length;
    s.refreshIn(field);
    expect(s.open).toBe(false);
  });

  it("moves the highlight with wrapping arrows and leaves other keys alone", () => {
    const s = new Suggestions({ noteId: () => undefined });
    const field = fieldOf("see [[Bud");
    s.refreshIn(field);
    const moves: Array<[string, number]> = [["ArrowUp", 2], ["ArrowDown", 0], ["ArrowDown", 1]];
    for (const [name, expected] of moves) {
      expect(s.keyIn(key(name), field)).toBe(true);
      expect(s.active).toBe(expected);
    }
    expect(s.keyIn(key("ArrowLeft"), field)).toBe(false);
    expect(s.keyIn(key("Enter", { ctrlKey: true }), field)).toBe(false);
    expect(s.keyIn(key("Tab", { shiftKey: true }), field)).toBe(false);
  });

  it.each([
    // text with its caret (|), key, accepted row, text after
    ["see [[Bud|", "Enter", 1, "see [[Budget]]"],
    ["see [[Bud|]] later", "Tab", 1, "see [[Budget]] later"],
    ["hi @an|", "Enter", 0, "hi @ana "],
  ])("%s accepted with %s", (marked, name, row, expected) => {
    const s = new Suggestions({ noteId: () => undefined });
    const field = fieldOf(marked.replace("|", ""), marked.indexOf("|"));
    s.refreshIn(field);
    s.active = row;
    expect(s.keyIn(key(name), field)).toBe(true);
    expect(field.text).toBe(expected);
    expect(s.open).toBe(false);
  });

  it("asks again when the caret moved since the rows were made", () => {
    const s = new Suggestions({ noteId: () => undefined });
    const field = fieldOf("see [[Bud");
    s.refreshIn(field);
    field.caretAt = 3;
    expect(s.keyIn(key("Enter"), field)).toBe(false);
    expect(s.open).toBe(false);
    expect(field.text).toBe("see [[Bud");
  });

  it("makes the person of a creation row and inserts its real handle", async () => {
    const s = new Suggestions({ noteId: () => undefined });
    const field = fieldOf("ask @maja ");
    field.caretAt = 9;
    s.refreshIn(field);
    expect(labels(s)).toEqual(["Create person 'Maja'"]);
    s.acceptIn(0, field);
    await until(() => !s.busy);
    const person = app.state.recordsOfType("person").find((r) => r.title === "Maja");
    expect(person?.["handle"]).toBe("maja");
    expect(field.text).toBe("ask @maja  ");
    expect(toasts.items.map((t) => t.text)).toContain("Created Maja");
  });

  it("inserts nothing when the record cannot be made", async () => {
    const s = new Suggestions({ noteId: () => undefined });
    const field = fieldOf("tag #garden");
    s.refreshIn(field);
    // With the vault locked the op is refused.
    setBackend(undefined);
    s.acceptIn(s.rows.findIndex((r) => r.create?.type === "project"), field);
    await until(() => !s.busy);
    expect(field.text).toBe("tag #garden");
    expect(toasts.items.some((t) => t.tone === "error")).toBe(true);
  });
});

async function until(done: () => boolean): Promise<void> {
  while (!done()) await new Promise((resolve) => setTimeout(resolve, 0));
}
