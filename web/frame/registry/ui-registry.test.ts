import { describe, expect, it, vi } from "vitest";
import { buildVaultState, type VaultRecord } from "../../core/index";
import { rec } from "../../core/ops/test-vault";
import { createUiRegistry, type SectionSpec } from "./ui-registry";

const load = () => Promise.resolve({});
const section = (key: string, order: number, label = key): SectionSpec => ({ key, order, label, load });
const state = buildVaultState([], [], 1);

describe("registering by key", () => {
  it("lets the base unit repeat and one later unit replace, then fixes the key", () => {
    const ui = createUiRegistry();
    const first = () => Promise.resolve("b1");
    const again = () => Promise.resolve("b1 again");
    const todos = () => Promise.resolve("todos");
    ui.page("todos", first);
    ui.page("todos", again);
    ui.setUnit("todos");
    ui.page("todos", todos);
    expect(ui.pages.get("todos")).toBe(todos);
    ui.setUnit("b1");
    expect(() => ui.page("todos", first)).toThrow('registry: page "todos" registered twice (unit b1)');
    ui.setUnit("calendar");
    expect(() => ui.page("todos", first)).toThrow('registry: page "todos" registered twice (unit calendar)');
  });

  it.each<[string, (ui: ReturnType<typeof createUiRegistry>) => void, string]>([
    ["sheet", (ui) => ui.sheet("todo", load), 'registry: sheet "todo" registered twice (unit notes)'],
    ["command", (ui) => ui.command({ id: "go.todos" }), 'registry: command "go.todos" registered twice (unit notes)'],
    ["drop target", (ui) => ui.dropTarget({ id: "tree" }), 'registry: dropTarget "tree" registered twice (unit notes)'],
    ["inbox row", (ui) => ui.inboxRow("TL", load), 'registry: inboxRow "TL" registered twice (unit notes)'],
    ["folder view", (ui) => ui.folderView("daily", {}), 'registry: folderView "daily" registered twice (unit notes)'],
  ])("refuses a %s a feature unit registers twice", (_, register, message) => {
    const ui = createUiRegistry();
    ui.setUnit("notes");
    register(ui);
    expect(() => register(ui)).toThrow(message);
  });

  it("keeps sections in order, a replacement in its old place", () => {
    const ui = createUiRegistry();
    ui.section("note", section("backlinks", 100));
    ui.section("note", section("activity", 90));
    ui.section("note", section("extra", 90));
    ui.section("note", section("body", 10));
    expect(ui.sections.get("note")!.map((s) => s.key)).toEqual(["body", "activity", "extra", "backlinks"]);
    ui.setUnit("notes");
    ui.section("note", section("activity", 90, "History"));
    expect(ui.sections.get("note")!.map((s) => `${s.key}:${s.label}`)).toEqual(["body:body", "activity:History", "extra:extra", "backlinks:backlinks"]);
    ui.setUnit("todos");
    expect(() => ui.section("note", section("activity", 90))).toThrow('registry: section "note/activity" registered twice (unit todos)');
  });

  it("refuses a sidebar key twice even in the base unit, and sorts by order", () => {
    const ui = createUiRegistry();
    const entry = (key: string, order: number) => ({ key, label: key, icon: key, href: `#/${key}`, order });
    ui.sidebar([entry("notes", 50), entry("todos", 20)]);
    ui.sidebar([entry("calendar", 30)]);
    expect([...ui.sidebarEntries.keys()]).toEqual(["todos", "calendar", "notes"]);
    expect(() => ui.sidebar([entry("notes", 50)])).toThrow('registry: sidebar "notes" registered twice (unit b1)');
  });
});

describe("sections and actions of a record", () => {
  const todo = rec("item:call", "item", { task: { status: "todo" } });
  const note = rec("item:plan", "item", { body: { folder: "folder:inbox" } });
  const project = rec("project:roof", "project");

  it("finds an item's sections under its kind and asks their condition", () => {
    const ui = createUiRegistry();
    ui.section("note", section("body", 10));
    ui.section("todo", section("steps", 10));
    ui.section("project", { ...section("reminders", 5), when: (r: VaultRecord) => r.title === "roof" });
    ui.section("project", section("notes", 4));
    expect(ui.sectionsFor(note, state).map((s) => s.key)).toEqual(["body"]);
    expect(ui.sectionsFor(todo, state).map((s) => s.key)).toEqual(["steps"]);
    expect(ui.sectionsFor(project, state).map((s) => s.key)).toEqual(["notes"]);
    expect(ui.sectionsFor({ ...project, title: "roof" }, state).map((s) => s.key)).toEqual(["notes", "reminders"]);
  });

  it("answers a lazy provider with nothing until its loader ran, once", async () => {
    const ui = createUiRegistry();
    const provider = vi.fn(() => [{ id: "reminder.add", label: "Add reminder…", kind: "menu", icon: "bell" }]);
    const loader = vi.fn(() => Promise.resolve(provider));
    ui.actionsLazy("project", loader);
    ui.actions("project", () => {
      throw new Error("broken provider");
    });
    ui.actions("project", () => [{ id: "open", label: "Open" }]);
    expect(ui.actionsFor(project, state).map((a) => a.id)).toEqual(["open"]);
    await Promise.all([ui.loadActions("project"), ui.loadActions("project")]);
    await ui.loadActions("person");
    expect(loader).toHaveBeenCalledTimes(1);
    expect(ui.actionsFor(project, state).map((a) => a.id)).toEqual(["reminder.add", "open"]);
  });
});

describe("derived values", () => {
  it("computes once per state and minute", () => {
    const ui = createUiRegistry();
    const derive = vi.fn((s: unknown, now: string) => `${now.slice(11, 16)}`);
    ui.derive("badge", derive);
    const other = buildVaultState([], [], 2);
    expect(ui.value("badge", state, "2026-03-14T10:00:05")).toBe("10:00");
    expect(ui.value("badge", state, "2026-03-14T10:00:59")).toBe("10:00");
    expect(derive).toHaveBeenCalledTimes(1);
    expect(ui.value("badge", state, "2026-03-14T10:01:00")).toBe("10:01");
    expect(ui.value("badge", other, "2026-03-14T10:01:00")).toBe("10:01");
    expect(derive).toHaveBeenCalledTimes(3);
    expect(ui.value("missing", state, "2026-03-14T10:01:00")).toBeNull();
  });
});
