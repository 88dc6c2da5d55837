import { confirm, type ConfirmRequest } from "../../../../web/overlays/confirm/confirm.svelte";
import { answers } from "./log.svelte";

/** Asks and records the answer in its place once it comes. */
export function ask(request: ConfirmRequest): void {
  const at = answers.push("pending") - 1;
  void confirm(request).then((result) => (answers[at] = result));
}
