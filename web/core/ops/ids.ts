// Fresh ids filled in on the dispatching side, so that a call carries every id it creates
// and runs the same when it is repeated or redone.
import { newId } from "../records/ids";
import type { OpArgs } from "./types";

const ID_PREFIX: Readonly<Record<string, string>> = {
  "folder.create": "folder:",
  "todo.add": "todo:",
  "note.meeting": "note:",
  "event.create": "event:",
  "invoice.draft": "invoice:",
  "bill.create": "bill:",
  "stay.create": "stay:",
  "proposal.create": "proposal:",
  "time.start": "timeentry:",
  "time.add": "timeentry:",
};

const PREFIX_BY_NAME: Readonly<Record<string, string>> = { newId: "invoice:", nextId: "todo:" };

function freshId(op: string, name: string, args: OpArgs): string | undefined {
  if (name === "id") {
    if (op === "page.create") return `${String(args["type"])}:${newId()}`;
    return `${ID_PREFIX[op] ?? ""}${newId()}`;
  }
  if (name === "boundFolderId") {
    return args["type"] === "place" || args["type"] === "project" ? `folder:${newId()}` : undefined;
  }
  return `${PREFIX_BY_NAME[name] ?? ""}${newId()}`;
}

/** The arguments with a generated id for each id argument the caller left undefined. */
export function addIds(op: string, names: readonly string[] | undefined, args: OpArgs): OpArgs {
  if (!names || names.length === 0) return args;
  let out: OpArgs | undefined;
  for (const name of names) {
    if (args[name] !== undefined) continue;
    const id = freshId(op, name, args);
    if (id !== undefined) (out ??= { ...args })[name] = id;
  }
  return out ?? args;
}
