// The vault the drafts test page stores: a few notes, one with tasks and a title heading.
import { defaultDocument, type VaultDocument, type VaultRecord } from "../../../../web/core/index";

const STAMP = "2026-03-01T09:00:00";

function note(id: string, title: string): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type: "item", slug, title, aliases: [], archived: null, created: STAMP, createdBy: "manual", updated: STAMP, updatedBy: "manual", body: { folder: "folder:notes-inbox" } };
}

export const BODIES: Record<string, string> = {
  "item:plan": "Plan the week.",
  "item:chores": "# Chores\n\n- [ ] Water the plants\n- [x] Take out the bins\n",
  "item:blank": "",
};

export function draftsVault(): VaultDocument {
  const doc = defaultDocument();
  doc.recs.push(note("item:plan", "Plan"), note("item:chores", "Chores"), note("item:blank", "Blank"));
  doc.bodies.push(...Object.entries(BODIES));
  return doc;
}
