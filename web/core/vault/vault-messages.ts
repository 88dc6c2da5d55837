// The messages between a window and its vault worker. Errors cross as their class, message and
// code, so whoever catches one on the page sees exactly what the same failure gives there.
import { VaultFormatError } from "../document/notebook";
import { OpError, type OpErrorCode } from "../records/op-error";
import type { OpenRequest, PersistStep, StoredStanding } from "./sealed-session";
import { StoreError } from "./vault-store";

export type VaultRequest =
  | { kind: "open"; request: OpenRequest }
  | { kind: "forget"; serial: number }
  /** The page has its document: the worker may now parse its own copy. */
  | { kind: "warm" }
  | { kind: "persist"; step: PersistStep }
  | { kind: "reload" }
  | { kind: "protection-off" }
  | { kind: "protection-on"; passphrase: string }
  | { kind: "backup-text"; passphrase: string | null }
  | { kind: "standing"; session: boolean }
  | { kind: "prove"; file: Blob; passphrase: string }
  | { kind: "restore"; session: boolean; keepKey: boolean; at: number };

/** What each request answers with. */
export interface VaultAnswers {
  /** `serial` names the opening, so forgetting a stale one never drops a newer one. */
  /** `plain` is the document's JSON as UTF-8, handed over rather than copied. */
  open: { ok: true; plain: ArrayBuffer; protectedVault: boolean; serial: number } | { ok: false; existed: boolean; error: CarriedError };
  forget: void;
  warm: void;
  persist: void;
  reload: { plain: ArrayBuffer; differs: boolean } | null;
  "protection-off": void;
  "protection-on": void;
  "backup-text": string;
  standing: StoredStanding;
  prove: void;
  restore: void;
}

export type Numbered<T> = T & { id: number };

export type VaultReply = { id: number; ok: true; value: unknown } | { id: number; ok: false; error: CarriedError };

/** The first message a worker posts, once its module has loaded. */
export const WORKER_READY = "vault-worker-ready";

export interface CarriedError {
  name: string;
  message: string;
  code?: OpErrorCode;
  field?: string | undefined;
  hint?: string | undefined;
}

export function carryError(error: unknown): CarriedError {
  if (error instanceof OpError) {
    return { name: error.name, message: error.message, code: error.code, field: error.field, hint: error.hint };
  }
  if (error instanceof Error || error instanceof DOMException) return { name: error.name, message: error.message };
  return { name: "Error", message: typeof error === "string" ? error : "" };
}

export function reviveError(carried: CarriedError): Error {
  switch (carried.name) {
    case "OpError":
      return new OpError(carried.code ?? "invalid", carried.message, carried.field, carried.hint);
    case "StoreError":
      return new StoreError(carried.message);
    case "VaultFormatError":
      return new VaultFormatError(carried.message);
    default: {
      const error = new Error(carried.message);
      error.name = carried.name;
      return error;
    }
  }
}
