// The page's drop targets, registered once when the page loads, each running real ops: the
// two lists place a note with `zelno.tree.place` (several move with `page.move`), the trash
// deletes, the wiki refuses notes as the core does, and the calendar takes only events.
import { displayTitle, placementOf, typeCheck, type VaultState } from "../../../../web/core/index";
import { registerDropTarget } from "../../../../web/frame/dnd/drop-targets";
import type { DropLocation } from "../../../../web/frame/dnd/types";
import { LATER, TODAY } from "./vault";

const WIKI_FOLDER = "folder:wiki-topics";

const folderTitle = (state: VaultState, id: string) => displayTitle(state.get(id));
const only = (key: string) => (): DropLocation => ({ key });

export function registerPageTargets(): void {
  registerDropTarget({
    id: "dnd-page.list",
    accepts: ["note"],
    can(ids, location, state) {
      if (ids.length > 1 && ids.some((id) => placementOf(state.get(id)!) === location.key)) return "Reorder one note at a time.";
      return null;
    },
    label(ids, location, state) {
      const title = folderTitle(state, location.key);
      return ids.length === 1 && placementOf(state.get(ids[0]!)!) === location.key ? `Reorder in ${title}` : `Move to ${title}`;
    },
    ops(ids, location) {
      if (ids.length > 1) return [{ op: "page.move", args: { ids: [...ids], folder: location.key } }];
      const neighbour = location.before !== undefined ? { before: location.before } : location.after !== undefined ? { after: location.after } : {};
      return [{ op: "zelno.tree.place", args: { id: ids[0], folder: location.key, ...neighbour } }];
    },
    done(count, location, context) {
      return count === 1 ? `Placed in ${folderTitle(context.state, location.key)}` : "";
    },
    targets(_ids, state) {
      return [TODAY, LATER].map((key) => ({ location: { key }, label: folderTitle(state, key), group: "Lists" }));
    },
  });

  registerDropTarget({
    id: "dnd-page.trash",
    accepts: ["note"],
    locate: only("trash"),
    label: (ids, _location, state) => (ids.length === 1 ? `Delete ${displayTitle(state.get(ids[0]!))}` : `Delete ${ids.length} notes`),
    ops: (ids) => ids.map((id) => ({ op: "delete", args: { id } })),
    done: (count) => (count > 1 ? `Deleted ${count} notes` : ""),
  });

  registerDropTarget({
    id: "dnd-page.wiki",
    accepts: ["note"],
    locate: only(WIKI_FOLDER),
    can: (_ids, location, state) => typeCheck(state, "note", location.key),
    label: () => "Move to Wiki topics",
    ops: (ids, location) => [{ op: "page.move", args: { ids: [...ids], folder: location.key } }],
  });

  registerDropTarget({
    id: "dnd-page.calendar",
    accepts: ["event"],
    locate: only("calendar"),
    label: () => "Plan",
    ops: () => [],
  });
}
