// What the window shows once its vault is open: the workspace, the full rail, and the
// registrations they read. One chunk, loaded beside the vault's opening.
export { default as AppRail } from "../workspace/rail/AppRail.svelte";
export { default as UnlockedVault } from "./UnlockedVault.svelte";
export { startUp } from "./startup";
