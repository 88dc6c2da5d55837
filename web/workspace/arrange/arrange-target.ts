// The drop target of the lists that arrange notes and folders: a drop runs `zelno.tree.place`.
// Where a drop lands is the list's to say; the target asks the list under the drag.
import { registerDropTarget } from "../../frame/dnd/drop-targets";
import type { DropLocation } from "../../frame/dnd/types";
import { ARRANGE_TARGET, arrangeListOf, currentArrangeList, DESTINATION_CHANGED } from "./arrange-list.svelte";

const captionOf = (location: DropLocation) => String(location["caption"] ?? "");

/** The op's arguments for a placement: the folder and the neighbour it goes before or after. */
export function placeArgs(id: string, location: DropLocation): Record<string, string> {
  const args: Record<string, string> = { id, folder: String(location["folder"]) };
  if (location.before !== undefined) args["before"] = location.before;
  else if (location.after !== undefined) args["after"] = location.after;
  return args;
}

export function registerArrangeTarget(): void {
  registerDropTarget({
    id: ARRANGE_TARGET,
    accepts: ["note", "folder"],
    sayLabels: true,
    changed: DESTINATION_CHANGED,
    rowAttribute: "data-tree-id",
    locate: (area, x, y) => arrangeListOf(area)?.locate(x, y),
    can: (_ids, location) => (location["valid"] === true ? null : captionOf(location)),
    label: (_ids, location) => captionOf(location),
    ops: (ids, location) => ids.slice(0, 1).map((id) => ({ op: "zelno.tree.place", args: placeArgs(id, location) })),
    line: (area, location) => arrangeListOf(area)?.line(location) ?? null,
    settled(_ids, location) {
      const list = currentArrangeList();
      const folder = String(location["folder"]);
      // Stored open even when it shows open already: a folder open only along the current
      // note's path would close again once another note is current.
      list?.options.expand(folder);
    },
    landing: (ids, _location) => (ids[0] === undefined ? null : (currentArrangeList()?.landing(ids[0]) ?? null)),
  });
}
