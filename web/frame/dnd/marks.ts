// The marks a drag leaves in the page for styles and tests: sources being dragged, the state of
// each drop area, and the document's drag mode.
import { app } from "../app-store.svelte";
import { drag } from "./drag-state.svelte";
import { acceptsAll, dropTarget } from "./drop-targets";

export type DocumentMode = "move" | "resize" | "refused" | "none";
export type AreaState = "dim" | "over" | "refused";

export function setDocumentMode(mode: DocumentMode | null): void {
  const root = document.documentElement;
  if (mode === null) delete root.dataset["dragMode"];
  else if (root.dataset["dragMode"] !== mode) root.dataset["dragMode"] = mode;
}

export function setAreaState(area: HTMLElement, state: AreaState | null): void {
  if (state === null || area.hasAttribute("data-drop-unmarked")) delete area.dataset["dropState"];
  else if (area.dataset["dropState"] !== state) area.dataset["dropState"] = state;
}

/** An area that does not take every dragged id. */
function shouldDim(area: HTMLElement): boolean {
  const target = dropTarget(area.dataset["dropTarget"]);
  return !target || !acceptsAll(target, drag.ids, app.state);
}

/** Dims the areas that will not take the drag; the others stay as they are. */
export function dimAreas(areas: Iterable<HTMLElement>): void {
  for (const area of areas) if (shouldDim(area)) setAreaState(area, "dim");
}

/** An area that appears mid-drag (a screen mounted again) gets its dim mark too. */
export function markNewArea(area: HTMLElement): void {
  if (drag.live && drag.mode === "move" && shouldDim(area)) setAreaState(area, "dim");
}

/** The area's resting state during a drag: dim or nothing. */
export function restingState(area: HTMLElement): AreaState | null {
  return shouldDim(area) ? "dim" : null;
}

function elementsOf(id: string, idAttribute: string): NodeListOf<HTMLElement> {
  return document.querySelectorAll<HTMLElement>(`[${idAttribute}="${CSS.escape(id)}"]`);
}

/** Marks the elements of the ids with the attribute; the function returned takes it off again. */
export function markIds(ids: readonly string[], attribute: string, idAttribute = "data-drag-id"): () => void {
  const marked: HTMLElement[] = [];
  for (const id of ids) {
    for (const element of elementsOf(id, idAttribute)) {
      element.setAttribute(attribute, "");
      marked.push(element);
    }
  }
  return () => {
    for (const element of marked) element.removeAttribute(attribute);
  };
}

export function clearAreaStates(areas: Iterable<HTMLElement>): void {
  for (const area of areas) setAreaState(area, null);
}
