// The rail's buttons as data. The workspace supplies its tools while it is mounted; the app
// root adds its utilities and draws them all in the stored order.
import type { IconName } from "../../frame/ui/icons";
import type { RailId } from "../rail";

export interface RailTool {
  id: RailId;
  label: string;
  icon: IconName;
  /** The plus is drawn larger than the rest. */
  iconSize?: number;
  hint?: string;
  /** For `aria-keyshortcuts`. */
  keys?: string;
  pressed?: boolean;
  expanded?: boolean;
  disabled?: boolean;
  run(): void;
}

/** The sidebar button at the top of the rail. */
export interface SidebarButton {
  label: string;
  hint: string;
  expanded: boolean;
  run(): void;
}

export const railTools = $state<{ workspace: readonly RailTool[]; sidebar: SidebarButton | null }>({ workspace: [], sidebar: null });
