// A tab is a note record id, or a New tab page with an id of its own.

const EMPTY_TAB = /^note:empty-[0-9a-f-]{36}$/;

export function isEmptyTab(id: string): boolean {
  return EMPTY_TAB.test(id);
}

export function newEmptyTab(): string {
  return `note:empty-${crypto.randomUUID()}`;
}
