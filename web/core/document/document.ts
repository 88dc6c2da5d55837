// The vault document: the one JSON object that holds all of a vault's data.
import type { ActivityEntry } from "./activity";
import { ID_PATTERN } from "../records/ids";
import { checkFreeMembers } from "./free-members";
import { type Notebook, VaultFormatError, checkNotebook } from "./notebook";
import { cleanPrefs, type Prefs } from "./prefs";
import { notePropertiesProblem } from "../records/properties";
import { type VaultRecord, recordSchemas } from "../records/records";
import { normaliseRootFolder } from "./root-folder";
import { upgradeVersion1 } from "./upgrade";

export { VaultFormatError };

export const MAX_RECORDS = 20000;
export const MAX_BODY_LENGTH = 500000;

export interface VaultMeta {
  schemaVersion: 4;
  seedVersion: number;
  rev: number;
  origin: string;
  writes: number;
  [member: string]: unknown;
}

export interface VaultDocument {
  version: 2;
  recs: VaultRecord[];
  bodies: [string, string][];
  activity: ActivityEntry[];
  meta: VaultMeta;
  prefs: Prefs;
  notebook?: Notebook;
  [member: string]: unknown;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function fail(message: string): never {
  throw new VaultFormatError(message);
}

interface Issue {
  path: readonly PropertyKey[];
  message: string;
}

function describe(issues: readonly Issue[]): string {
  return issues
    .slice(0, 3)
    .map((issue) => {
      const path = issue.path.map(String).join(".");
      return path ? `${path}: ${issue.message}` : issue.message;
    })
    .join("; ");
}

/** The record rules of a document, for one record; `seen` holds the ids before it. */
export function checkRecord(rec: unknown, seen: Set<string>): void {
  if (!isObject(rec) || typeof rec["id"] !== "string" || typeof rec["type"] !== "string" || typeof rec["slug"] !== "string") {
    fail("Invalid record");
  }
  const { id, type } = rec;
  if (seen.has(id)) fail("Invalid record");
  seen.add(id);
  if (type === "folder" && rec["zelnoOrder"] !== undefined) {
    const order = rec["zelnoOrder"];
    if (
      !Array.isArray(order) ||
      order.length > MAX_RECORDS ||
      !order.every((entry) => typeof entry === "string" && ID_PATTERN.test(entry)) ||
      new Set(order).size !== order.length
    ) {
      fail("Invalid folder order");
    }
  }
  const body = rec["body"];
  if (isObject(body) && body["properties"] !== undefined) {
    const problem = notePropertiesProblem(body["properties"]);
    if (problem) fail(problem);
  }
  const schema = recordSchemas.get(type);
  if (!schema) fail(`Invalid record: unknown type ${type}`);
  const result = schema.safeParse(rec);
  if (!result.success) fail(`Invalid record: ${describe(result.error.issues)}`);
}

/** The document-wide rules that come before any record. */
export function checkDocumentShape(doc: unknown): asserts doc is VaultDocument {
  if (
    !isObject(doc) ||
    doc["version"] !== 2 ||
    !Array.isArray(doc["recs"]) ||
    doc["recs"].length > MAX_RECORDS ||
    !Array.isArray(doc["bodies"]) ||
    !Array.isArray(doc["activity"]) ||
    !isObject(doc["meta"]) ||
    doc["meta"]["schemaVersion"] !== 4 ||
    !isObject(doc["prefs"])
  ) {
    fail("Invalid Kora vault");
  }
}

/** Whether one body pair is well-formed and names a record among `ids`. */
export function isValidBodyPair(pair: unknown, ids: { has(id: string): boolean }): boolean {
  return (
    Array.isArray(pair) &&
    pair.length === 2 &&
    typeof pair[0] === "string" &&
    ids.has(pair[0]) &&
    typeof pair[1] === "string" &&
    pair[1].length <= MAX_BODY_LENGTH
  );
}

/**
 * Returns the document unchanged when it is a valid version-2 vault document;
 * otherwise throws a VaultFormatError with the first rule it breaks.
 */
export function validateDocument(doc: unknown): VaultDocument {
  checkDocumentShape(doc);
  checkFreeMembers(doc.meta, doc.prefs, false);
  const ids = new Set<string>();
  for (const rec of doc["recs"]) checkRecord(rec, ids);
  for (const pair of doc["bodies"] as unknown[]) {
    if (!isValidBodyPair(pair, ids)) fail("Invalid body");
  }
  if (doc["notebook"] !== undefined) checkNotebook(doc["notebook"]);
  return doc as VaultDocument;
}

export interface LoadedDocument {
  document: VaultDocument;
  /** The input was a version-1 vault; its sealed text is worth keeping once. */
  upgraded: boolean;
}

/**
 * Reads a decrypted vault: a version-2 document is validated, its preferences
 * cleaned and its Notes root put in order; anything else is upgraded from version 1.
 */
export function loadDocument(input: unknown): LoadedDocument {
  if (isObject(input) && input["version"] === 2) {
    const doc = validateDocument(input);
    const prefs = cleanPrefs(doc.prefs);
    const cleaned = prefs === doc.prefs ? doc : { ...doc, prefs };
    return { document: normaliseRootFolder(cleaned), upgraded: false };
  }
  const upgraded = validateDocument(upgradeVersion1(input));
  return { document: normaliseRootFolder(upgraded), upgraded: true };
}
