// The vault the editor's test page opens: a few notes and a person to link to.
import { defaultDocument, type VaultDocument, type VaultRecord } from "../../../../web/core/index";

const STAMP = "2026-03-01T09:00:00";

function rec(id: string, type: string, title: string, extra: Record<string, unknown>): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type, slug, title, aliases: [], archived: null, created: STAMP, createdBy: "manual", updated: STAMP, updatedBy: "manual", ...extra };
}

export function editorVault(): VaultDocument {
  const doc = defaultDocument();
  doc.recs.push(
    rec("item:budget", "item", "Budget", { body: { folder: "folder:notes-inbox" } }),
    rec("item:garden-plan", "item", "Garden plan", { body: { folder: "folder:notes-inbox" } }),
    rec("item:draft", "item", "Draft", { body: { folder: "folder:notes-inbox" } }),
    rec("person:ana", "person", "Ana Novak", { folder: "folder:wiki-people", handle: "ana", tags: [] }),
  );
  doc.bodies.push(["item:budget", "# Budget\n\nRent and food.\n"], ["item:garden-plan", "# Garden plan\n"], ["item:draft", ""]);
  return doc;
}
