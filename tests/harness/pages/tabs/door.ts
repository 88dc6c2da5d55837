// What the tab bars' test page lets browser tests reach.
import type { Layout } from "../../../../web/workspace/index";

export interface TabsDoor {
  /** Replaces the panes; `titles` names tabs by id (others use their id). */
  load(layout: Layout, titles?: Record<string, string>, pins?: string[]): void;
  layout(): Layout;
  pins(): string[];
  /** Callbacks the page only records, in order: "menu b at tab", "detach b", "window drag"… */
  calls(): string[];
  /** Whether window controls fail from now on. */
  failWindow(fail: boolean): void;
}
