// The action list the record page on screen publishes for the workspace's action bar.
import type { RecordAction } from "./ui-registry";

class PageActions {
  actions = $state.raw<readonly RecordAction[]>([]);
  owner = $state("");
}

export const pageActions = new PageActions();

export function setPageActions(owner: string, actions: readonly RecordAction[]): void {
  pageActions.owner = owner;
  pageActions.actions = actions;
}

/** Only the page that published the actions takes them down. */
export function clearPageActions(owner: string): void {
  if (pageActions.owner !== owner) return;
  pageActions.owner = "";
  pageActions.actions = [];
}
