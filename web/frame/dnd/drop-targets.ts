// Drop targets live in the UI registry, one per id, registered once while the modules load.
// Their functions read everything from their arguments, so a screen that mounts again needs
// no new registration.
import { displayTitle, isKind, type VaultRecord, type VaultState } from "../../core/index";
import { ui } from "../registry/registry";
import type { DropLocation, DropTarget, MoveChoice } from "./types";

/** Registers the target unless its id is taken: the first registration wins. */
export function registerDropTarget(target: DropTarget): void {
  if (ui.dropTargets.has(target.id)) return;
  ui.dropTarget(target);
}

export function dropTarget(id: string | undefined): DropTarget | undefined {
  return id === undefined ? undefined : (ui.dropTargets.get(id) as DropTarget | undefined);
}

/** The record "is" the kind: an item by its facet, any other record by its type. */
export function isOfKind(rec: VaultRecord, kind: string): boolean {
  if (rec.type === "item" && (kind === "note" || kind === "todo" || kind === "event")) return isKind(rec, kind);
  return rec.type === kind;
}

/** Every id names a record the target takes. */
export function acceptsAll(target: DropTarget, ids: readonly string[], state: VaultState): boolean {
  return ids.every((id) => {
    const rec = state.get(id);
    return rec !== undefined && target.accepts.some((kind) => isOfKind(rec, kind));
  });
}

/** What a drag of these ids is called: the title for one, else "<n> todos" or "<n> items". */
export function dragWhat(ids: readonly string[], state: VaultState): string {
  if (ids.length === 1) return displayTitle(state.get(ids[0]!));
  const todos = ids.every((id) => {
    const rec = state.get(id);
    return rec !== undefined && isOfKind(rec, "todo");
  });
  return `${ids.length} ${todos ? "todos" : "items"}`;
}

export interface DropChoice extends MoveChoice {
  target: string;
  /** Why the target would refuse it; such a choice is shown disabled. */
  refusal: string | null;
}

/** The choices every target that takes these ids offers a Move-to menu. */
export function dropMoveChoices(ids: readonly string[], state: VaultState): DropChoice[] {
  const choices: DropChoice[] = [];
  if (ids.length === 0) return choices;
  for (const value of ui.dropTargets.values()) {
    const target = value as DropTarget;
    if (!target.targets || !acceptsAll(target, ids, state)) continue;
    for (const choice of target.targets(ids, state)) {
      choices.push({ ...choice, target: target.id, refusal: refusalOf(target, ids, choice.location, state) });
    }
  }
  return choices;
}

export function refusalOf(target: DropTarget, ids: readonly string[], location: DropLocation, state: VaultState): string | null {
  return target.can?.(ids, location, state) || null;
}
