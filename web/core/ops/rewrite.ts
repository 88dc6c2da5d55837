// Call rewriting: a call is normalised against the vault state before it runs.
import type { VaultRecord } from "../records/records";
import type { VaultState } from "../state/vault-state";
import type { OpArgs } from "./types";

export interface PlannedCall {
  op: string;
  args: OpArgs;
}

/**
 * Turns a generic edit of an item (`prop.set`, `link`, `unlink`) into the item ops;
 * nothing means the call runs as it is.
 */
export type ItemRewrite = (state: VaultState, call: PlannedCall, item: VaultRecord) => PlannedCall[] | undefined;

let itemRewrite: ItemRewrite | undefined;

/** Installed by the item ops when they are defined. */
export function setItemRewrite(rewrite: ItemRewrite | undefined): void {
  itemRewrite = rewrite;
}

const ID_ARGS = ["id", "from", "to", "todo", "eventId"] as const;
const CONTACT_LISTS: Readonly<Record<string, string>> = { email: "emails", phone: "phones", address: "addresses" };
const ITEM_EDITS = new Set(["prop.set", "link", "unlink"]);

function current(state: VaultState, value: unknown): unknown {
  if (typeof value !== "string" || state.recs.has(value)) return value;
  return state.resolve(value)?.id ?? value;
}

/** Former ids in the id arguments are replaced by the id of the record that now holds them. */
function resolveIds(state: VaultState, args: OpArgs): OpArgs {
  let out: OpArgs | undefined;
  for (const name of ID_ARGS) {
    const value = args[name];
    const next = current(state, value);
    if (next !== value) (out ??= { ...args })[name] = next;
  }
  const ids = args["ids"];
  if (Array.isArray(ids)) {
    const next = ids.map((value) => current(state, value));
    if (next.some((value, i) => value !== ids[i])) (out ??= { ...args })["ids"] = next;
  }
  return out ?? args;
}

function reminderList(rec: VaultRecord): Record<string, unknown>[] {
  const list = rec["reminders"];
  return Array.isArray(list) ? list.filter((entry): entry is Record<string, unknown> => !!entry && typeof entry === "object") : [];
}

/** `reminder.fire` of a todo fires its first unhandled entry. */
function fireOfTodo(state: VaultState, args: OpArgs): PlannedCall[] {
  const { todo, ...rest } = args;
  const rec = typeof todo === "string" ? state.resolve(todo) : undefined;
  if (!rec) return [{ op: "reminder.fire", args: { ...rest, id: todo, key: "r1" } }];
  const entries = reminderList(rec);
  if (entries.length === 0) return [];
  const entry = entries.find((e) => e["handled"] === undefined || e["handled"] === null) ?? entries[0];
  return [{ op: "reminder.fire", args: { ...rest, id: rec.id, key: entry?.["key"] } }];
}

/** A contact field edited as a plain property becomes an edit of the primary list entry. */
function contactField(rec: VaultRecord, list: string, value: unknown): PlannedCall {
  const text = typeof value === "string" ? value.trim() : value === undefined || value === null ? "" : String(value).trim();
  const entries = Array.isArray(rec[list]) ? (rec[list] as Record<string, unknown>[]).slice() : [];
  const preferred = entries.findIndex((entry) => entry?.["pref"] === true);
  const at = preferred >= 0 ? preferred : 0;
  if (text === "") {
    if (entries.length > 0) entries.splice(at, 1);
  } else if (entries.length === 0) {
    entries.push({ value: text, pref: true });
  } else {
    entries[at] = { ...entries[at], value: text };
  }
  return { op: "people.field.set", args: { id: rec.id, field: list, value: entries } };
}

function isPopulatedItem(rec: VaultRecord | undefined): rec is VaultRecord {
  if (!rec || rec.type !== "item") return false;
  if (rec["task"] || rec["time"] || rec["body"]) return true;
  const reminders = rec["reminders"];
  return Array.isArray(reminders) && reminders.length > 0;
}

function addressed(state: VaultState, args: OpArgs): VaultRecord | undefined {
  for (const name of ["id", "from", "todo"] as const) {
    const value = args[name];
    if (typeof value === "string") return state.resolve(value);
  }
  return undefined;
}

/** The calls that one call stands for against this state; usually just itself. */
export function rewriteCall(state: VaultState, op: string, rawArgs: OpArgs): PlannedCall[] {
  const args = resolveIds(state, rawArgs);
  if (op === "reminder.fire" && args["todo"] !== undefined) return fireOfTodo(state, args);
  if (op === "prop.set" && typeof args["key"] === "string" && Object.hasOwn(CONTACT_LISTS, args["key"])) {
    const rec = typeof args["id"] === "string" ? state.resolve(args["id"]) : undefined;
    if (rec && (rec.type === "person" || rec.type === "org")) {
      return [contactField(rec, CONTACT_LISTS[args["key"]] as string, args["value"])];
    }
  }
  if (itemRewrite && ITEM_EDITS.has(op)) {
    const rec = addressed(state, args);
    if (isPopulatedItem(rec)) {
      const calls = itemRewrite(state, { op, args }, rec);
      if (calls) return calls;
    }
  }
  return [{ op, args }];
}
