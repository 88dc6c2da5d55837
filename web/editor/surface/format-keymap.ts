// The formatting commands' keys, from the one command table.
import type { KeyBinding } from "@codemirror/view";
import type { EditorView } from "@codemirror/view";
import { FORMAT_COMMANDS } from "../format/format-commands";
import { runFormat } from "./format-run";

export function formatBindings(openLinkForm: (view: EditorView) => void): KeyBinding[] {
  return FORMAT_COMMANDS.flatMap((command) =>
    [command.key, ...command.extraKeys]
      .filter((key): key is string => key !== null)
      .map((key): KeyBinding => ({
        key,
        preventDefault: true,
        run:
          command.id === "link"
            ? (view) => {
                openLinkForm(view);
                return true;
              }
            : (view) => runFormat(view, command.id as Exclude<typeof command.id, "link">),
      })),
  );
}
