// The Notes module: its place in the sidebar and its page.
import type { UiRegistry } from "../frame/registry/ui-registry";
import { registerArrangeTarget } from "./arrange/arrange-target";

export const NOTES_MODULE = { feature: "notes", name: "Notes", icon: "note" } as const;

/** The workspace's first pane draws notes and the library itself; the page stands for the address. */
export function registerNotesModule(ui: UiRegistry): void {
  ui.sidebar([{ key: "notes", label: "Notes", icon: "note", href: "#/notes", order: 50, shortcut: "g n" }]);
  ui.page("notes", () => import("./library/LibraryPage.svelte"));
  // The file tree and folder pages arrange entries through this drop target.
  registerArrangeTarget();
}
