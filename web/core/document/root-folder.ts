import type { VaultDocument } from "./document";
import type { VaultRecord } from "../records/records";

export const ROOT_TITLE = "Vault";

/**
 * The Notes tree has one root, the inbox folder titled "Vault"; every other Notes
 * folder lies inside it, and there is no daily folder role any more. Reads only
 * direct parents, so a stored parent cycle cannot keep it walking.
 */
export function normaliseRootFolder<D extends Pick<VaultDocument, "recs">>(doc: D): D {
  const isNotesFolder = (rec: VaultRecord) => rec.type === "folder" && rec["tree"] === "notes";
  const root = doc.recs.find((rec) => isNotesFolder(rec) && rec["role"] === "inbox");
  if (!root) return doc;
  const needed =
    root.title !== ROOT_TITLE ||
    doc.recs.some((rec) => rec !== root && isNotesFolder(rec) && (rec["parent"] == null || rec["role"] === "daily"));
  if (!needed) return doc;
  const recs = doc.recs.map((rec) => {
    if (!isNotesFolder(rec)) return rec;
    if (rec === root) return rec.title === ROOT_TITLE ? rec : { ...rec, title: ROOT_TITLE };
    let next = rec;
    if (next["parent"] == null) next = { ...next, parent: root.id };
    if (next["role"] === "daily") {
      const { role: _role, ...rest } = next;
      next = { ...(rest as VaultRecord), locked: false };
    }
    return next;
  });
  return { ...doc, recs };
}
