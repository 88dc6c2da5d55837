import { beforeEach, describe, expect, it } from "vitest";
import { createShortcutEngine, isEditable, type ShortcutEngine } from "./engine";

class FakeElement {
  isConnected = true;
  isContentEditable = false;
  shadowRoot: { activeElement: FakeElement | null } | null = null;
  parent: FakeElement | null = null;
  constructor(
    readonly tagName = "DIV",
    readonly type?: string,
  ) {}
  append<T extends FakeElement>(child: T): T {
    child.parent = this;
    return child;
  }
  contains(other: unknown): boolean {
    for (let n = other as FakeElement | null; n; n = n.parent) if (n === this) return true;
    return false;
  }
}

interface Press {
  key: string;
  code?: string;
  ctrlKey?: boolean;
  shiftKey?: boolean;
  altKey?: boolean;
  isComposing?: boolean;
  defaultPrevented?: boolean;
  /** Where focus is when the key goes down; the body when left out. */
  target?: FakeElement;
}

let time: number;
let engine: ShortcutEngine;
let body: FakeElement;
let listeners: Set<(e: unknown) => void>;
let doc: { activeElement: FakeElement | null };
let ran: string[];

beforeEach(() => {
  time = 10_000;
  body = new FakeElement("BODY");
  listeners = new Set();
  doc = { activeElement: body };
  const host = {
    get activeElement() {
      return doc.activeElement;
    },
    addEventListener: (_: string, l: (e: unknown) => void) => listeners.add(l),
    removeEventListener: (_: string, l: (e: unknown) => void) => listeners.delete(l),
  };
  engine = createShortcutEngine({ apple: false, now: () => time, document: host as unknown as Document });
  engine.install();
  ran = [];
});

function press(init: Press) {
  const target = init.target ?? body;
  doc.activeElement = target;
  const event = {
    code: "",
    ctrlKey: false,
    metaKey: false,
    shiftKey: false,
    altKey: false,
    isComposing: false,
    defaultPrevented: false,
    stopped: false,
    ...init,
    target,
    getModifierState: () => false,
    preventDefault() {
      event.defaultPrevented = true;
    },
    stopPropagation() {
      event.stopped = true;
    },
  };
  for (const l of listeners) l(event);
  return event;
}

function record(name: string, result?: boolean) {
  return () => {
    ran.push(name);
    return result;
  };
}

const textField = () => body.append(new FakeElement("INPUT", "text"));

describe("is editable", () => {
  it.each([
    ["a text input", new FakeElement("INPUT", "text"), true],
    ["a search input", new FakeElement("INPUT", "search"), true],
    ["an input without a type", new FakeElement("INPUT"), true],
    ["a textarea", new FakeElement("TEXTAREA"), true],
    ["a select", new FakeElement("SELECT"), true],
    ["a checkbox", new FakeElement("INPUT", "checkbox"), false],
    ["a radio button", new FakeElement("INPUT", "radio"), false],
    ["an input button", new FakeElement("INPUT", "button"), false],
    ["a submit input", new FakeElement("INPUT", "submit"), false],
    ["a range", new FakeElement("INPUT", "range"), false],
    ["a colour input", new FakeElement("INPUT", "color"), false],
    ["a button", new FakeElement("BUTTON"), false],
    ["a div", new FakeElement("DIV"), false],
    ["nothing", null, false],
  ])("%s: %s", (_, el, editable) => {
    expect(isEditable(el as unknown as Element)).toBe(editable);
  });

  it("counts editable content and follows open shadow roots to their focus", () => {
    const editor = new FakeElement("DIV");
    editor.isContentEditable = true;
    expect(isEditable(editor as unknown as Element)).toBe(true);

    const host = new FakeElement("CUSTOM-FIELD");
    host.shadowRoot = { activeElement: new FakeElement("INPUT", "text") };
    expect(isEditable(host as unknown as Element)).toBe(true);
    host.shadowRoot = { activeElement: null };
    expect(isEditable(host as unknown as Element)).toBe(false);
  });
});

describe("keys in text fields", () => {
  it.each<[string, Press, { allowInInput?: boolean }, boolean]>([
    ["e", { key: "e" }, {}, false],
    ["e", { key: "e" }, { allowInInput: true }, true],
    ["shift+e", { key: "E", shiftKey: true }, {}, false],
    ["?", { key: "?", shiftKey: true, code: "Slash" }, {}, false],
    ["mod+k", { key: "k", ctrlKey: true }, {}, true],
    ["alt+arrowup", { key: "ArrowUp", altKey: true }, {}, true],
    ["mod+backspace", { key: "Backspace", ctrlKey: true }, {}, false],
    ["mod+backspace", { key: "Backspace", ctrlKey: true }, { allowInInput: true }, true],
    ["mod+delete", { key: "Delete", ctrlKey: true }, {}, false],
    ["escape", { key: "Escape" }, {}, true],
    ["f2", { key: "F2" }, {}, true],
    ["shift+f6", { key: "F6", shiftKey: true }, {}, true],
  ])("%s pressed in a text field runs: %s / %s", (combo, init, options, runs) => {
    engine.bind(combo, record(combo), options);
    const event = press({ ...init, target: textField() });
    expect(ran).toEqual(runs ? [combo] : []);
    expect(event.defaultPrevented).toBe(runs);
  });

  it("runs plain keys outside text fields, on checkboxes and buttons", () => {
    engine.bind("e", record("e"));
    press({ key: "e" });
    press({ key: "e", target: body.append(new FakeElement("INPUT", "checkbox")) });
    press({ key: "e", target: body.append(new FakeElement("BUTTON")) });
    expect(ran).toEqual(["e", "e", "e"]);
  });
});

describe("g sequences", () => {
  beforeEach(() => {
    engine.bind("g t", record("g t"));
    engine.bind("t", record("t"));
  });

  it("runs the sequence when the second key comes within the window", () => {
    const g = press({ key: "g" });
    expect(g.defaultPrevented).toBe(true);
    time += 1100;
    const t = press({ key: "t" });
    expect(ran).toEqual(["g t"]);
    expect(t.defaultPrevented).toBe(true);
  });

  it("treats the second key on its own after the window", () => {
    press({ key: "g" });
    time += 1300;
    press({ key: "t" });
    expect(ran).toEqual(["t"]);
  });

  it("starts no sequence from a text field, where g is typed", () => {
    const g = press({ key: "g", target: textField() });
    expect(g.defaultPrevented).toBe(false);
    time += 100;
    press({ key: "t" });
    expect(ran).toEqual(["t"]);
  });

  it("forgets the prefix at the next key, whatever it is", () => {
    press({ key: "g" });
    press({ key: "x" });
    press({ key: "t" });
    expect(ran).toEqual(["t"]);
  });

  it("falls back to the single key when no sequence is bound for it", () => {
    engine.bind("n", record("n"));
    press({ key: "g" });
    press({ key: "n" });
    expect(ran).toEqual(["n"]);
  });

  it("gives a binding of g itself precedence over starting a sequence", () => {
    engine.bind("g", record("g"));
    press({ key: "g" });
    press({ key: "t" });
    expect(ran).toEqual(["g", "t"]);
  });
});

describe("precedence", () => {
  it("runs the binding registered last, and only that one", () => {
    engine.bind("mod+k", record("first"));
    engine.bind("Mod+K", record("second"));
    const event = press({ key: "k", ctrlKey: true });
    expect(ran).toEqual(["second"]);
    expect(event.defaultPrevented).toBe(true);
    expect(event.stopped).toBe(true);
  });

  it("lets the default action happen when the handler returns false, without running earlier bindings", () => {
    engine.bind("mod+k", record("first"));
    engine.bind("mod+k", record("second", false));
    const event = press({ key: "k", ctrlKey: true });
    expect(ran).toEqual(["second"]);
    expect(event.defaultPrevented).toBe(false);
    expect(event.stopped).toBe(false);
  });

  it("unbinds exactly the one binding", () => {
    engine.bind("mod+k", record("first"));
    const unbind = engine.bind("mod+k", record("second"));
    engine.bind("mod+k", record("third"));
    unbind();
    unbind();
    press({ key: "k", ctrlKey: true });
    expect(ran).toEqual(["third"]);
  });

  it("ignores composing text, dead keys and presses already handled", () => {
    engine.bind("e", record("e"));
    press({ key: "e", isComposing: true });
    press({ key: "Dead" });
    press({ key: "e", defaultPrevented: true });
    expect(ran).toEqual([]);
  });

  it("stops listening once uninstalled", () => {
    const uninstall = engine.install();
    engine.bind("e", record("e"));
    uninstall();
    press({ key: "e" });
    expect(ran).toEqual([]);
  });
});

describe("scoped sets", () => {
  it("run before global bindings while focus is inside their element", () => {
    const panel = body.append(new FakeElement());
    const row = panel.append(new FakeElement("BUTTON"));
    engine.bind("d", record("global"));
    engine.bindScoped(panel as unknown as Element, { d: record("panel") });
    press({ key: "d", target: row });
    press({ key: "d" });
    expect(ran).toEqual(["panel", "global"]);
  });

  it("try the set registered last first", () => {
    const outer = body.append(new FakeElement());
    const inner = outer.append(new FakeElement());
    engine.bindScoped(inner as unknown as Element, { d: record("inner") });
    engine.bindScoped(outer as unknown as Element, { d: record("outer") });
    press({ key: "d", target: inner });
    expect(ran).toEqual(["outer"]);
  });

  it("ignore a set whose element has left the document", () => {
    const panel = body.append(new FakeElement());
    const row = panel.append(new FakeElement("BUTTON"));
    engine.bind("d", record("global"));
    engine.bindScoped(panel as unknown as Element, { d: record("panel") });
    panel.isConnected = false;
    press({ key: "d", target: row });
    expect(ran).toEqual(["global"]);
  });

  it("let only the listed combos run in text fields", () => {
    const form = body.append(new FakeElement());
    const field = form.append(new FakeElement("TEXTAREA"));
    engine.bindScoped(
      form as unknown as Element,
      { "mod+enter": record("save"), x: record("x"), "mod+backspace": record("delete") },
      { allowInInput: ["Mod+Backspace"] },
    );
    press({ key: "x", target: field });
    press({ key: "Backspace", ctrlKey: true, target: field });
    press({ key: "Enter", ctrlKey: true, target: field });
    expect(ran).toEqual(["delete", "save"]);
  });

  it("can be replaced in place, keeping their turn, and removed", () => {
    const outer = body.append(new FakeElement());
    const inner = outer.append(new FakeElement());
    const button = inner.append(new FakeElement("BUTTON"));
    const handle = engine.scoped(outer as unknown as Element, { d: record("outer") });
    engine.bindScoped(inner as unknown as Element, { e: record("inner") });
    handle.update({ d: record("outer replaced"), e: record("outer e") });
    press({ key: "d", target: button });
    press({ key: "e", target: button });
    handle.destroy();
    press({ key: "d", target: button });
    expect(ran).toEqual(["outer replaced", "inner"]);
  });

  it("take part in sequences", () => {
    const panel = body.append(new FakeElement());
    engine.bind("g n", record("global"));
    engine.bindScoped(panel as unknown as Element, { "g n": record("panel") });
    press({ key: "g", target: panel });
    press({ key: "n", target: panel });
    expect(ran).toEqual(["panel"]);
  });
});
