// The note text dialect: parsing, extraction and plain-text helpers. Nothing here touches the DOM.
export { parseMarkdown } from "./markdown/block-parser";
export { parseInline, classifyHref } from "./markdown/inline-parser";
export { extractLinkTokens } from "./markdown/link-tokens";
export { flattenInline, plainPreview, isNumericCell, toggleTaskLine } from "./markdown/text-helpers";
export { headingSlug } from "./markdown/heading-slug";
export { leadingHeading, isTitleHeading, notePreview, isBodyEmpty } from "./markdown/title-heading";
export { embedText, findEmbeds } from "./markdown/embeds";
export type { Inline, Block, ListItem, LinkToken, Embed, Align } from "./markdown/tree";
