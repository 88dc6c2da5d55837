// What is open over the workspace now, named as its keys tell overlays apart.
import { shortcutsHelp } from "../../editor/shortcuts/shortcuts-help.svelte";
import { confirmation } from "../../overlays/confirm/confirm.svelte";
import { menuState } from "../../overlays/menus/menu-state.svelte";
import { pickers } from "../../overlays/pickers/picker-state.svelte";
import { sheetOpen } from "../../overlays/sheets/sheet-state.svelte";
import type { WorkspaceOverlay } from "../shortcuts";

// The formatting guide and the toolbar's menu and link form keep their open state to themselves.
const FORMATTING_GUIDE = '.note-status [role="dialog"]';
const FORMATTING_MENU = '.format-tools [role="menu"], .format-tools [role="dialog"]';
// Any other modal dialog (a password prompt, a restore) blocks the keys as a confirmation does.
const OTHER_MODAL = '[aria-modal="true"]:not(.shortcuts-dialog)';

export function workspaceOverlays(doc: Document = document): WorkspaceOverlay[] {
  const open: WorkspaceOverlay[] = [];
  if (shortcutsHelp.open) open.push("shortcut-dialog");
  if (menuState.current) open.push("menu");
  const picker = pickers.current;
  if (picker) open.push(picker.request.kind === "date" ? "date-picker" : "picker");
  if (confirmation.current || doc.querySelector(OTHER_MODAL)) open.push("confirmation");
  if (sheetOpen()) open.push("sheet");
  if (doc.querySelector(FORMATTING_GUIDE)) open.push("formatting-guide");
  if (doc.querySelector(FORMATTING_MENU)) open.push("formatting-menu");
  return open;
}
