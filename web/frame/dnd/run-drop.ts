// What a drop does: the target's op calls through dispatch, as one undo step however many.
import { newId, type OpResult } from "../../core/index";
import { app } from "../app-store.svelte";
import { dispatch, dispatchMany } from "../dispatch";
import { toast } from "../toasts.svelte";
import { dropTarget, refusalOf, type DropChoice } from "./drop-targets";
import type { DropContext, DropLocation, DropTarget } from "./types";

export function dropContext(): DropContext {
  return { state: app.state, today: app.today, now: app.now, newId: () => newId() };
}

export interface DropOutcome {
  /** Nothing to run, the ops failed (their message is shown), or what ran. */
  result: "nothing" | "failed" | OpResult;
  /** The confirmation shown, else the target's label: what gets announced. */
  text: string;
}

/**
 * Several calls run as one bulk step labelled with the done text; one runs alone, quietly when
 * there is a done text, which then shows as the toast (with Undo when it can be undone).
 */
export async function runDrop(target: DropTarget, ids: readonly string[], location: DropLocation): Promise<DropOutcome> {
  const context = dropContext();
  const calls = target.ops(ids, location, context);
  const done = target.done?.(ids.length, location, context) ?? "";
  const text = done || target.label(ids, location, context.state);
  if (calls.length === 0) return { result: "nothing", text };
  if (calls.length > 1) {
    const result = await dispatchMany(calls, text);
    return { result: result ?? "failed", text };
  }
  const call = calls[0]!;
  const result = await dispatch(call.op, call.args ?? {}, { quiet: done !== "" });
  if (!result) return { result: "failed", text };
  if (done) toast(done, result.undoable ? { undoTx: result.txId } : {});
  return { result, text };
}

/** Runs a Move-to menu's choice as a drop there; a refused or vanished target shows why and does nothing. */
export async function runDropChoice(ids: readonly string[], choice: DropChoice): Promise<boolean> {
  const target = dropTarget(choice.target);
  if (!target) return false;
  const refusal = refusalOf(target, ids, choice.location, app.state);
  if (refusal) {
    toast(refusal);
    return false;
  }
  const outcome = await runDrop(target, ids, choice.location);
  return outcome.result !== "failed" && outcome.result !== "nothing";
}
