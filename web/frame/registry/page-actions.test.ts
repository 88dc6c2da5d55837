import { expect, it } from "vitest";
import { clearPageActions, pageActions, setPageActions } from "./page-actions.svelte";

it("clears the actions only for the page that published them", () => {
  setPageActions("project:roof", [{ id: "open", label: "Open" }]);
  clearPageActions("note:plan");
  expect(pageActions.actions.map((a) => a.id)).toEqual(["open"]);
  clearPageActions("project:roof");
  expect(pageActions).toMatchObject({ owner: "", actions: [] });
});
