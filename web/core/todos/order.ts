// The manual order of todos: a stored rank, or a synthetic one made from the id, so that
// todos nobody has arranged still sort in a stable order behind one another.
import { rankBetween, validRank } from "../folders/ranks";
import { idRest } from "../records/ids";
import type { VaultState } from "../state/vault-state";
import { todoViews, type TodoView } from "./views";

const SYNTHETIC_BODY = 26;

/** The stored rank, else "a0", the id's rest as 26 rank digits, and "V". */
export function effectiveRank(view: Pick<TodoView, "id" | "rank">): string {
  if (view.rank !== undefined) return view.rank;
  // Sorting asks for the same view's rank many times over; views never change.
  let rank = synthetic.get(view);
  if (rank === undefined) {
    rank = syntheticRank(view.id);
    synthetic.set(view, rank);
  }
  return rank;
}

const synthetic = new WeakMap<object, string>();

function syntheticRank(id: string): string {
  const digits = idRest(id).replace(/[^0-9A-Za-z]/g, "0").slice(0, SYNTHETIC_BODY).padEnd(SYNTHETIC_BODY, "0");
  return `a0${digits}V`;
}

const byCodeUnit = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

/** Effective rank, then id; both compared by code unit. */
export function compareTodos(a: Pick<TodoView, "id" | "rank">, b: Pick<TodoView, "id" | "rank">): number {
  return byCodeUnit(effectiveRank(a), effectiveRank(b)) || byCodeUnit(a.id, b.id);
}

/**
 * The smallest effective rank among all todos. Ranks that the rank format cannot place anything
 * before are passed over, so a rank written by hand never stops new todos from going on top.
 */
export function minTodoRank(state: VaultState): string | undefined {
  return state.view("todo:minRank", (s) => {
    let min: string | undefined;
    for (const view of todoViews(s).values()) {
      const rank = effectiveRank(view);
      if (validRank(rank) && (min === undefined || rank < min)) min = rank;
    }
    return min;
  });
}

/** The rank that puts a todo before every other one. */
export function topRank(state: VaultState): string {
  return rankBetween(null, minTodoRank(state));
}
