// The rail tools the notes workspace supplies, and the sidebar button. Tools of features still
// to come are left out; the stored rail order keeps their places.
import type { NoteWorkspace } from "../workspace.svelte";
import type { RailTool, SidebarButton } from "./rail-tools.svelte";

export function workspaceRailTools(ws: NoteWorkspace): RailTool[] {
  const sidebar = ws.sidebar;
  const files = sidebar.visible && sidebar.view === "files";
  return [
    {
      id: "new-tab",
      label: "New note",
      icon: "plus",
      iconSize: 22,
      hint: "New note · Ctrl/⌘ N",
      keys: "Control+n Meta+n",
      disabled: ws.creating,
      run: () => void ws.newNote(),
    },
    {
      id: "files",
      label: "Show files",
      icon: "folder",
      hint: files ? "Hide files" : "Show files",
      pressed: files,
      expanded: files,
      run: () => sidebar.railView("files"),
    },
  ];
}

export function sidebarButton(ws: NoteWorkspace): SidebarButton {
  const sidebar = ws.sidebar;
  if (sidebar.focusMode) return { label: "Exit focus mode", hint: "Exit focus mode", expanded: false, run: () => sidebar.button() };
  return {
    label: sidebar.visible ? "Hide sidebar" : "Show sidebar",
    hint: "Toggle navigation sidebar · Ctrl/⌘ \\",
    expanded: sidebar.visible,
    run: () => sidebar.button(),
  };
}
