// The screens' one road to a change: dispatch an op call to the active backend, adopt the
// new vault state, keep the undo stack, show the toast and follow the result's route.
import {
  addIds,
  appClock,
  isOpError,
  isPage,
  newId,
  OpError,
  opDef,
  ownerActor,
  recordRoute,
  RULE_ACTOR,
  type Actor,
  type OpArgs,
  type OpResult,
  type VaultRecord,
  type VaultState,
} from "../core/index";
import { app } from "./app-store.svelte";
import type { VaultBackend } from "../core/index";
import { activeBackend, setBackend } from "./backend";
import { toast } from "./toasts.svelte";
import { undoStack } from "./undo-stack.svelte";

export interface DispatchOptions {
  /** No success toast; the transaction still goes on the undo stack. */
  quiet?: boolean;
  /** Receives the failure instead of an error toast. */
  onError?: (error: OpError) => void;
  /** Open the result's route. */
  nav?: boolean;
  /** Run as the rule actor: no undo entry, no toast, no navigation. */
  rule?: boolean;
  actor?: Actor;
  /** What a step-up prompt says. */
  reason?: string;
}

export interface BulkStep {
  op: string;
  args?: OpArgs;
}

/** Where routes are read and opened; the router installs the real one. */
export interface Navigator {
  open(route: string): void;
  /** The current route, such as "#/notes/plan?sheet=x". */
  current(): string;
}

let routes: Navigator = {
  open: (route) => {
    if (typeof location !== "undefined") location.hash = route.replace(/^#/, "");
  },
  current: () => (typeof location !== "undefined" ? location.hash || "#/" : "#/"),
};

export function setNavigator(next: Navigator): void {
  routes = next;
}

let deviceName: () => string | undefined = () => undefined;

/** Where the owner's device name comes from (the `deviceName` preference). */
export function setDeviceNameSource(read: () => string | undefined): void {
  deviceName = read;
}

const REFUSED_VERBS: Readonly<Record<string, string>> = {
  Issue: "issued",
  Schedule: "scheduled",
  Void: "voided",
  Send: "sent",
  Approve: "approved",
  "Change settings": "changed",
};

function asOpError(error: unknown): OpError {
  if (isOpError(error)) return error;
  return new OpError("invalid", error instanceof Error ? error.message : String(error));
}

function report(error: OpError, options: DispatchOptions): void {
  if (options.onError) options.onError(error);
  else toast(error.message || "Could not save", { tone: "error" });
}

async function submit(op: string, args: OpArgs, options: DispatchOptions): Promise<OpResult | undefined> {
  const def = opDef(op);
  if (!def) throw new OpError("invalid", `Unknown action ${op}`);
  const withIds = addIds(op, def.ids, args);
  if (def.mode === "online" && !app.status.online) throw new OpError("needs-connection", "Needs connection");
  const backend = activeBackend();
  if (!backend) throw new OpError("locked", "Vault is locked");
  if (def.protected && !(await backend.stepUp(options.reason ?? def.label))) {
    toast(`Not ${REFUSED_VERBS[def.label] ?? "done"} · Touch ID was cancelled`);
    return undefined;
  }
  const actor = options.rule ? RULE_ACTOR : (options.actor ?? ownerActor(deviceName()));
  const answer = await backend.submit({ opId: newId(), op, args: withIds, at: appClock.iso(), actor });
  if (!answer.ok) throw answer.error;
  app.state = answer.state;
  const result = answer.result;
  if (options.rule) return result;
  if (result.undoable) undoStack.push(result.txId);
  if (result.toast && !options.quiet) {
    const shown: Parameters<typeof toast>[1] = {};
    if (result.toast.name !== undefined) shown.name = result.toast.name;
    if (result.toast.undo) shown.undoTx = result.txId;
    toast(result.toast.text, shown);
  }
  if (options.nav && result.nav) routes.open(result.nav);
  return result;
}

/** Runs an op. Never throws: a failure goes to `onError` or an error toast, and gives nothing. */
export async function dispatch(op: string, args: OpArgs = {}, options: DispatchOptions = {}): Promise<OpResult | undefined> {
  try {
    return await submit(op, args, options);
  } catch (error) {
    report(asOpError(error), options);
    return undefined;
  }
}

/** Several steps of one gesture as one bulk transaction, with one undo entry. */
export function dispatchMany(steps: readonly BulkStep[], label: string, options: DispatchOptions = {}): Promise<OpResult | undefined> {
  let online = false;
  const prepared = steps.map((step) => {
    const def = opDef(step.op);
    if (def?.mode === "online") online = true;
    return { op: step.op, args: def ? addIds(step.op, def.ids, step.args ?? {}) : (step.args ?? {}) };
  });
  return dispatch(online ? "view.bulkOnline" : "view.bulk", { steps: prepared, label }, options);
}

function pathOf(route: string): string {
  const query = route.indexOf("?");
  return query < 0 ? route : route.slice(0, query);
}

function member(rec: VaultRecord, name: string): Record<string, unknown> | undefined {
  const value = rec[name];
  return value && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : undefined;
}

/** Where a record lived, for when it is gone. */
export function placeThatHeld(rec: VaultRecord, state: VaultState): string {
  if (rec.type === "folder") {
    const parent = typeof rec["parent"] === "string" ? state.get(rec["parent"]) : undefined;
    return parent ? recordRoute(parent) : `#/${String(rec["tree"])}`;
  }
  const body = rec.type === "item" ? member(rec, "body") : undefined;
  if (isPage(rec) || body) {
    const folderId = body ? body["folder"] : rec["folder"];
    const folder = typeof folderId === "string" ? state.get(folderId) : undefined;
    if (folder) return recordRoute(folder);
  }
  switch (rec.type) {
    case "person":
    case "org":
      return "#/people";
    case "stay":
    case "bill": {
      const place = typeof rec["place"] === "string" ? state.get(rec["place"]) : undefined;
      return place ? recordRoute(place) : "#/inbox";
    }
    case "invoice":
      return "#/invoices";
    case "note":
      return "#/notes";
    case "topic":
    case "project":
      return "#/wiki";
    case "item":
      if (body) return "#/notes";
      if (member(rec, "task")) return "#/todos";
      if (member(rec, "time")) return "#/calendar";
      return "#/inbox";
    default:
      return "#/inbox";
  }
}

const isNoteLike = (rec: VaultRecord) => isPage(rec) || rec.type === "folder" || (rec.type === "item" && member(rec, "body") !== undefined);

/** After an undo: show what came back, or leave a page that no longer exists. */
function routeAfterUndo(entry: OpResult, state: VaultState): string | undefined {
  const deleted = entry.changes.find((c) => c.kind === "rec" && c.before && !c.after && isNoteLike(c.before));
  if (deleted) {
    const back = state.get(deleted.id);
    if (back) return recordRoute(back);
  }
  const gone: VaultRecord[] = [];
  for (const change of entry.changes) {
    if (change.kind === "rec" && !change.before && change.after && !state.get(change.id)) gone.push(change.after);
  }
  if (gone.length > 0) {
    const here = pathOf(routes.current());
    const shown = gone.find((rec) => pathOf(recordRoute(rec)) === here);
    if (shown) return placeThatHeld(shown, state);
    if (entry.nav && !gone.some((rec) => pathOf(recordRoute(rec)) === pathOf(entry.nav as string))) return entry.nav;
    return undefined;
  }
  return entry.nav;
}

/** Takes back the given transaction, or the latest one. */
export async function undo(txId?: string): Promise<OpResult | undefined> {
  const tx = txId ?? undoStack.top;
  if (tx === undefined) {
    toast("Nothing to undo");
    return undefined;
  }
  if (txId !== undefined) undoStack.takeTo(txId);
  else undoStack.popUndo();
  const entry = activeBackend()?.journal(tx);
  const result = await dispatch("undo", { txId: tx }, { quiet: true });
  if (!result) return undefined;
  if (result.toast) toast(result.toast.text);
  const route = entry && routeAfterUndo(entry, app.state);
  if (route) routes.open(route);
  return result;
}

export async function redo(): Promise<OpResult | undefined> {
  const tx = undoStack.popRedo();
  if (tx === undefined) {
    toast("Nothing to redo");
    return undefined;
  }
  const result = await dispatch("redo", { txId: tx }, { quiet: true });
  if (result?.toast) toast(result.toast.text);
  return result;
}

/** Makes the backend this window's. */
export function installDispatch(backend: VaultBackend): void {
  setBackend(backend);
}
