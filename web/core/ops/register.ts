// Every op of the data core, registered once: the engine's own and each op group's.
import { ENGINE_OPS } from "./catalog";
import { defineOps } from "./define";
import { FOLDER_OPS } from "./groups/folder-ops";
import { ITEM_OPS } from "./groups/item-ops";
import { NOTEBOOK_OPS } from "./groups/notebook-ops";
import { PAGE_OPS } from "./groups/page-ops";
import { TODO_OPS } from "./groups/todo-ops";
import { itemEdits } from "./groups/item-edits";
import { TIME_OPS } from "./groups/time-ops";
import { setItemRewrite } from "./rewrite";
import type { OpDefinition } from "./types";

export const CORE_OPS: readonly OpDefinition[] = [...ENGINE_OPS, ...FOLDER_OPS, ...PAGE_OPS, ...ITEM_OPS, ...NOTEBOOK_OPS, ...TODO_OPS, ...TIME_OPS];

let registered = false;

/** Registers the core's ops; a second call does nothing, a name defined twice still fails. */
export function registerCoreOps(): void {
  if (registered) return;
  defineOps(CORE_OPS);
  setItemRewrite(itemEdits);
  registered = true;
}
