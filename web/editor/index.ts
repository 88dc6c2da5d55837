// The note text dialect and the editor's text logic: parsing, extraction, formatting, suggestions and counts. Nothing here touches the DOM.
export { parseMarkdown } from "./markdown/block-parser";
export { parseInline, classifyHref } from "./markdown/inline-parser";
export { extractLinkTokens } from "./markdown/link-tokens";
export { flattenInline, plainPreview, isNumericCell, toggleTaskLine } from "./markdown/text-helpers";
export { headingSlug } from "./markdown/heading-slug";
export { leadingHeading, isTitleHeading, notePreview, isBodyEmpty } from "./markdown/title-heading";
export { embedText, findEmbeds } from "./markdown/embeds";
export type { Inline, Block, ListItem, LinkToken, Embed, Align } from "./markdown/tree";
export { FORMAT_COMMANDS, formatCommand, isFormatId, type FormatCommand, type FormatId } from "./format/format-commands";
export { formatText } from "./format/format-text";
export { LINK_ADDRESS_MESSAGE, linkMarkdown, pastedLink } from "./format/link-markdown";
export { pressedStates } from "./format/pressed";
export { suggestionQuery, type SuggestionKind } from "./suggest/suggestion-query";
export { suggestionScore } from "./suggest/suggestion-score";
export { linkSuggestions, type SuggestionRow } from "./suggest/link-suggestions";
export { bodyCounts, charactersLabel, wordsLabel } from "./status/body-counts";
export { shortcutKeysText } from "./shortcuts/shortcut-keys";
export { filterShortcuts, shortcutEntries, type ShortcutEntry } from "./shortcuts/shortcut-list";
