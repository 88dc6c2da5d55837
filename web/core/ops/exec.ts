// execOp: one op call against a vault state, all or nothing.
import type { ActivityEntry } from "../document/activity";
import { isOpError, OpError } from "../records/op-error";
import type { VaultRecord } from "../records/records";
import { applyChanges, type VaultState } from "../state/vault-state";
import { isOwner } from "./actor";
import { Context } from "./context";
import { opDef } from "./define";
import { checkIdentityNumbers, checkItem, checkWiki } from "./guards";
import { runOp, unknownOp } from "./run";
import type { Change, ExecEnvironment, ExecResult, OpArgs, OpCall, OpResult } from "./types";

function bodyFacet(rec: VaultRecord | null | undefined): Record<string, unknown> | undefined {
  const body = rec?.["body"];
  return body && typeof body === "object" && !Array.isArray(body) ? (body as Record<string, unknown>) : undefined;
}

/**
 * A note once written by anyone but the owner stays marked as edited outside; an op can set
 * the mark but never clear it.
 */
function markOutsideEdits(ctx: Context, changes: readonly Change[]): void {
  const foreign = !isOwner(ctx.actor) && ctx.actor.who !== "manual";
  const before = new Map<string, VaultRecord | null>();
  const bodyChanged = new Set<string>();
  for (const change of changes) {
    if (change.kind === "rec") before.set(change.id, change.before);
    else bodyChanged.add(change.id);
  }
  for (const id of new Set([...before.keys(), ...bodyChanged])) {
    const rec = ctx.state.recs.get(id);
    if (rec?.type !== "item") continue;
    const body = bodyFacet(rec);
    if (!body || body["outside"] === true) continue;
    // A record with no record change kept its facets: the current one is its old self.
    const old = before.has(id) ? bodyFacet(before.get(id)) : body;
    const wasOutside = old?.["outside"] === true;
    if (wasOutside || (foreign && (bodyChanged.has(id) || old === undefined))) {
      ctx.patch(id, { body: { ...body, outside: true } }, { stamp: false });
    }
  }
}

function argsOf(call: OpCall): OpArgs {
  const args: unknown = call.args;
  if (args === undefined) return {};
  if (args === null || typeof args !== "object" || Array.isArray(args)) throw new OpError("invalid", "Op arguments must be an object");
  return args as OpArgs;
}

function buildResult(call: OpCall, undoable: boolean, changes: Change[], activity: ActivityEntry[], out: ExecResult | void): OpResult {
  const result: OpResult = {
    txId: call.opId,
    op: call.op,
    actor: call.actor,
    at: call.at,
    changes,
    undoable: undoable && changes.length > 0,
    activity,
  };
  if (out?.toast) {
    const toast = { text: out.toast.text, undo: out.toast.undo === true && result.undoable };
    result.toast = out.toast.name === undefined ? toast : { ...toast, name: out.toast.name };
  }
  if (out?.nav !== undefined) result.nav = out.nav;
  if (out?.regenerate && out.regenerate.length > 0) result.regenerate = out.regenerate;
  return result;
}

function run(state: VaultState, call: OpCall, env: ExecEnvironment): { state: VaultState; result: OpResult } {
  const def = opDef(call.op);
  if (!def) throw unknownOp(call.op);
  const args = argsOf(call);
  const ctx = new Context(state, call, env, runOp);
  const out = runOp(ctx, call.op, args);
  markOutsideEdits(ctx, ctx.changes());
  const changes = ctx.changes();
  const written = changes.flatMap((change) => (change.kind === "rec" && change.after ? [change.after] : []));
  // Every item is checked before any person, so a broken item is what the op reports first.
  for (const rec of written) if (rec.type === "item") checkItem(rec);
  for (const rec of written) if (rec.type === "person" || rec.type === "org") checkIdentityNumbers(rec);
  const target = call.op === "undo" || call.op === "redo" ? undoTarget(args, env) : undefined;
  checkWiki({ changes, state: ctx.state, actor: env.actor, op: call.op, target });
  const activity = ctx.logged.map((entry) => ({ ...entry, tx: call.opId, at: env.now, actor: ctx.who }));
  const result = buildResult(call, def.undoable, changes, activity, out);
  // Applying the net changes to the given state, rather than keeping the working one, lets a
  // record written and put back inside one op keep its place.
  if (changes.length === 0) return { state, result };
  const next = applyChanges(state, changes, state.rev + 1);
  return { state: next, result };
}

function undoTarget(args: OpArgs, env: ExecEnvironment): OpResult | undefined {
  return typeof args["txId"] === "string" ? env.journal(args["txId"]) : undefined;
}

/**
 * Runs one op call: a new vault state and the op's result, or an `OpError`. Nothing of a
 * failed call survives; with no change the given state object itself comes back.
 */
export function execOp(state: VaultState, call: OpCall, env: ExecEnvironment): { state: VaultState; result: OpResult } {
  try {
    return run(state, call, env);
  } catch (error) {
    if (isOpError(error)) throw error;
    throw new OpError("invalid", error instanceof Error ? error.message : String(error));
  }
}
