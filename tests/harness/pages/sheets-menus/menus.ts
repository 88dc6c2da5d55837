// The menus the page opens, each entry logging its name when it runs.
import type { MenuItem } from "../../../../web/overlays/menus/menu-items";
import { openSheet } from "../../../../web/overlays/sheets/sheet-state.svelte";
import { logger, ran } from "./log";

export function actionItems(): MenuItem[] {
  return [
    { group: "Status" },
    { label: "Started", checked: true, keep: true, run: logger("started") },
    { label: "Waiting", checked: false, keep: true, run: logger("waiting") },
    { separator: true },
    { label: "Rename", icon: "cog", kbd: "mod+shift+r", run: logger("rename") },
    { label: "Colour", color: "#d9822b", hint: "Orange", run: logger("colour") },
    { label: "Archive", icon: "lock", disabled: "Archived notes stay as they are", run: logger("archive") },
    { separator: true },
    { label: "Delete", danger: true, run: logger("delete") },
    { label: "Open draft", run: () => openSheet("draft") },
  ];
}

const FOLDERS = ["Inbox", "Šola", "Garden", "Garden / Seeds", "Trips", "Recipes", "Reading list", "Work", "Work / Clients"];

export function folderItems(): MenuItem[] {
  return [
    { group: "Folders" },
    ...FOLDERS.map((name) => ({ label: name, run: logger(`move:${name}`) })),
    { group: "More" },
    { label: "Deleted notes", searchOnly: true, run: logger("deleted") },
  ];
}

export const folderBack = () => void ran.push("back");
