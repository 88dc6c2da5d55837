// Running a call's exec on a context, after rewriting it.
import { OpError } from "../records/op-error";
import { opDef } from "./define";
import { rewriteCall } from "./rewrite";
import type { ExecResult, OpArgs, OpContext } from "./types";

export function unknownOp(op: string): OpError {
  return new OpError("invalid", `Unknown op ${op}`);
}

/** Runs every call the given one rewrites into; the last exec result handed back wins. */
export function runOp(ctx: OpContext, op: string, args: OpArgs): ExecResult | void {
  let result: ExecResult | void = undefined;
  for (const call of rewriteCall(ctx.state, op, args)) {
    const def = opDef(call.op);
    if (!def) throw unknownOp(call.op);
    const out = def.exec(ctx, call.args);
    if (out) result = out;
  }
  return result;
}
