// The workspace arrives as its own chunk, so the page paints its opening screen without
// parsing the editor and every screen first. Loading starts at boot and runs while the vault
// opens; the app root renders the workspace once both are done.
import type * as Parts from "./workspace-parts";

export type WorkspaceParts = typeof Parts;

let loading: Promise<WorkspaceParts> | null = null;
let loaded = $state<WorkspaceParts | null>(null);

/** Starts loading the workspace once; every later call shares that load. */
export function loadWorkspace(): Promise<WorkspaceParts> {
  loading ??= import("./workspace-parts").then((parts) => {
    // The registries are filled before anything of the workspace renders.
    parts.startUp();
    loaded = parts;
    return parts;
  });
  return loading;
}

/** The workspace's parts, or null until they have loaded. */
export function workspaceParts(): WorkspaceParts | null {
  return loaded;
}
