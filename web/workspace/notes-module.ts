// The Notes module: its place in the sidebar and its page.
import type { UiRegistry } from "../frame/registry/ui-registry";

export const NOTES_MODULE = { feature: "notes", name: "Notes", icon: "note" } as const;

/** The notes page loads `page`: the app passes the one that edits notes. */
export function registerNotesModule(ui: UiRegistry, page: () => Promise<unknown>): void {
  ui.sidebar([{ key: "notes", label: "Notes", icon: "note", href: "#/notes", order: 50, shortcut: "g n" }]);
  ui.page("notes", page);
}
