// The one password prompt of a window: a title, two fields, and an answer or a cancel.

interface Request {
  title: string;
  answer: (passphrase: string | null) => void;
}

class PasswordPrompt {
  request = $state<Request | null>(null);

  /** Resolves with the passphrase, or null when cancelled. Asking again cancels the earlier request. */
  ask(title: string): Promise<string | null> {
    this.cancel();
    return new Promise((answer) => {
      this.request = { title, answer };
    });
  }

  answer(passphrase: string): void {
    const request = this.request;
    this.request = null;
    request?.answer(passphrase);
  }

  cancel(): void {
    const request = this.request;
    this.request = null;
    request?.answer(null);
  }
}

export const passwordPrompt = new PasswordPrompt();
