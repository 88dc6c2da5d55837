// What a key pressed on a focused tab does. Keys with Ctrl or ⌘ belong to the workspace.
import { shiftTab } from "./tab-order";

export type TabKeyAction = { kind: "select"; id: string } | { kind: "reorder"; ids: string[] } | { kind: "menu" };

export type TabKeyPress = Pick<KeyboardEvent, "key" | "altKey" | "shiftKey" | "ctrlKey" | "metaKey">;

/** The action for `press` on tab `id` among the pane's `ids`, or null to let the key through. */
export function tabKeyAction(press: TabKeyPress, ids: readonly string[], id: string, empty: boolean): TabKeyAction | null {
  if (press.ctrlKey || press.metaKey) return null;
  const { key, altKey: alt, shiftKey: shift } = press;
  const arrow = key === "ArrowLeft" ? -1 : key === "ArrowRight" ? 1 : 0;
  if (arrow && alt && shift) {
    const next = shiftTab(ids, id, arrow);
    return next ? { kind: "reorder", ids: next } : null;
  }
  if ((key === "ContextMenu" && !alt) || (key === "F10" && shift && !alt)) return empty ? null : { kind: "menu" };
  if (alt || shift || ids.length === 0) return null;
  const at = Math.max(0, ids.indexOf(id));
  if (arrow) return { kind: "select", id: ids[(at + arrow + ids.length) % ids.length]! };
  if (key === "Home") return { kind: "select", id: ids[0]! };
  if (key === "End") return { kind: "select", id: ids.at(-1)! };
  return null;
}
