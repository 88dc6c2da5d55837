// The page's shared records: answers, the log and the armed request.
import type { ConfirmRequest } from "../../../../web/overlays/confirm/confirm.svelte";
import type { Answer } from "./door";

export const answers: Answer[] = [];
export const log: string[] = [];

export const page = $state({
  armed: { title: "Delete this note?", confirm: "Delete", danger: true } as ConfirmRequest,
  confirmHost: true,
  sheetOpen: false,
});
