export type OpErrorCode =
  | "invalid"
  | "not-found"
  | "forbidden"
  | "conflict"
  | "locked"
  | "duplicate-title"
  | "needs-connection"
  | "needs-step-up";

/** The failure of an op: a message for the user, a code, and optionally the member it is about. */
export class OpError extends Error {
  override readonly name = "OpError";
  readonly code: OpErrorCode;
  readonly field: string | undefined;
  /** A suggested replacement value, such as a free title. */
  readonly hint: string | undefined;

  constructor(code: OpErrorCode, message: string, field?: string, hint?: string) {
    super(message);
    this.code = code;
    this.field = field;
    this.hint = hint;
  }
}

export function isOpError(error: unknown): error is OpError {
  return error instanceof OpError;
}
