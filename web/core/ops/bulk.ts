// view.bulk and view.bulkOnline: several steps as one transaction with one undo entry.
import { OpError } from "../records/op-error";
import { opDef } from "./define";
import { rewriteCall } from "./rewrite";
import { unknownOp } from "./run";
import type { ExecResult, OpArgs, OpContext, OpDefinition } from "./types";

export const MAX_BULK_STEPS = 1000;
const LABEL_MAX = 40;

// Never a step: they are bulks themselves, change the journal, or need a review of their own.
const NOT_STEPS = new Set(["view.bulk", "view.bulkOnline", "agent.apply", "proposal.approve", "body.set", "undo", "redo"]);

function mayStep(def: OpDefinition): boolean {
  return (
    def.bulk === true &&
    def.undoable &&
    def.protected !== true &&
    def.roles.includes("web") &&
    def.roles.includes("cli") &&
    !NOT_STEPS.has(def.name)
  );
}

/** The label as a toast: no control characters, at most 40 code points or 39 and "…". */
export function bulkLabel(label: string): string {
  const chars = Array.from(label.replace(/[\u0000-\u001f\u007f-\u009f]/g, ""));
  return chars.length > LABEL_MAX ? `${chars.slice(0, LABEL_MAX - 1).join("")}…` : chars.join("");
}

function stepArgs(step: Record<string, unknown>): OpArgs {
  const args: unknown = step["args"];
  if (args === undefined) return {};
  if (args === null || typeof args !== "object" || Array.isArray(args)) throw new OpError("invalid", "Op arguments must be an object");
  return args as OpArgs;
}

export function bulkExec(online: boolean): (ctx: OpContext, args: OpArgs) => ExecResult {
  return (ctx, args) => {
    const steps = args["steps"];
    if (!Array.isArray(steps) || steps.length === 0) throw new OpError("invalid", "Nothing selected");
    if (steps.length > MAX_BULK_STEPS) throw new OpError("invalid", "Select at most 1.000");
    let sawOnline = false;
    for (const raw of steps) {
      const step = (raw && typeof raw === "object" ? raw : {}) as Record<string, unknown>;
      const op = typeof step["op"] === "string" ? step["op"] : String(step["op"]);
      const def = opDef(op);
      if (!def) throw unknownOp(op);
      const given = stepArgs(step);
      for (const name of def.ids ?? []) if (given[name] === undefined) throw new OpError("invalid", `${op} needs ${name}`, name);
      // Each step sees the changes of the steps before it.
      for (const call of rewriteCall(ctx.state, op, given)) {
        const callDef = opDef(call.op);
        if (!callDef) throw unknownOp(call.op);
        if (!mayStep(callDef)) throw new OpError("forbidden", `${callDef.label} can't run on several at once`);
        if (callDef.mode === "online") {
          if (!online) throw new OpError("invalid", "Use view.bulkOnline");
          sawOnline = true;
        }
        callDef.exec(ctx, call.args);
      }
    }
    if (online && !sawOnline) throw new OpError("invalid", "Use view.bulk");
    const label = typeof args["label"] === "string" ? args["label"] : "Change several";
    return { toast: { text: bulkLabel(label), undo: true } };
  };
}
