// Layouts written as text for test tables: panes split by "|", tabs by
// spaces, the shown tab marked "*" ("a b* | c*"), a pane without tabs "_".
// Parsed layouts are frozen, so any operation that mutates its input fails.
import type { Layout, PaneGroup } from "./layout";

export function layoutOf(text: string): readonly PaneGroup[] {
  if (text.trim() === "") return Object.freeze([]);
  return Object.freeze(
    text.split("|").map((pane) => {
      const tabs = pane.trim().split(/\s+/).filter((tab) => tab !== "" && tab !== "_");
      const shown = tabs.find((tab) => tab.endsWith("*"));
      return Object.freeze({
        ids: Object.freeze(tabs.map((tab) => tab.replace(/\*$/, ""))) as string[],
        active: shown ? shown.slice(0, -1) : null,
      });
    }),
  );
}

export function textOf(layout: Layout): string {
  return layout
    .map((group) => {
      const tabs = group.ids.map((id) => (id === group.active ? `${id}*` : id));
      // A shown tab missing from the pane's list must never pass unseen.
      if (group.active !== null && !group.ids.includes(group.active)) tabs.push(`(${group.active})`);
      return tabs.length > 0 ? tabs.join(" ") : "_";
    })
    .join(" | ");
}
