// The window's undo stack: transaction ids to undo and to redo. Screens watch `stackVersion`.
export const MAX_UNDO = 100;

export class UndoStack {
  #undo: string[] = [];
  #redo: string[] = [];
  stackVersion = $state(0);

  /** The transaction an undo would take back now. */
  get top(): string | undefined {
    void this.stackVersion;
    return this.#undo.at(-1);
  }

  get undoList(): readonly string[] {
    void this.stackVersion;
    return this.#undo;
  }

  get redoList(): readonly string[] {
    void this.stackVersion;
    return this.#redo;
  }

  push(txId: string): void {
    this.#undo.push(txId);
    if (this.#undo.length > MAX_UNDO) this.#undo.splice(0, this.#undo.length - MAX_UNDO);
    this.#redo = [];
    this.stackVersion++;
  }

  popUndo(): string | undefined {
    const txId = this.#undo.pop();
    if (txId !== undefined) this.#redo.push(txId);
    this.stackVersion++;
    return txId;
  }

  popRedo(): string | undefined {
    const txId = this.#redo.pop();
    if (txId !== undefined) this.#undo.push(txId);
    this.stackVersion++;
    return txId;
  }

  /** Moves the transaction and everything done after it to the redo list. */
  takeTo(txId: string): void {
    const at = this.#undo.lastIndexOf(txId);
    if (at >= 0) this.#redo.push(...this.#undo.splice(at));
    this.stackVersion++;
  }

  clear(): void {
    this.#undo = [];
    this.#redo = [];
    this.stackVersion++;
  }
}

export const undoStack = new UndoStack();
