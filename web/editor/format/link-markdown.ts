// Building a markdown link from a label and an address, the one way every route makes links.
import { classifyHref } from "../markdown/inline-parser";

export const LINK_ADDRESS_MESSAGE = "Use an https://, http://, mailto: or local #/ address.";

// Characters that would end the link's address early or make it unreadable as one.
function encodeAddress(href: string): string {
  return href.replace(/[\s<>()]/gu, (ch) => {
    if (ch === "(") return "%28";
    if (ch === ")") return "%29";
    return encodeURIComponent(ch);
  });
}

function escapeLabel(label: string): string {
  // A link never spans lines in note text.
  return label.replace(/\r\n?|\n/g, " ").replace(/[[\]\\]/g, (ch) => `\\${ch}`);
}

/** `[label](address)`, or the message for an address links may not carry. A blank label shows the address. */
export function linkMarkdown(label: string, address: string): { text: string } | { error: string } {
  const accepted = classifyHref(address);
  if (!accepted || /[\r\n]/.test(accepted.href)) return { error: LINK_ADDRESS_MESSAGE };
  const href = encodeAddress(accepted.href);
  const shown = label.trim() === "" ? accepted.href : label;
  return { text: `[${escapeLabel(shown)}](${href})` };
}

const PASTED_ADDRESS = /^(?:https?:\/\/|mailto:|xmpp:|www\.)\S/i;

/**
 * The link that a paste over selected text makes: only when the paste is exactly one address
 * (surrounding blanks aside) and the selection is text on one line; else null, and the paste
 * stays text.
 */
export function pastedLink(selected: string, pasted: string): string | null {
  if (selected.trim() === "" || /[\r\n]/.test(selected)) return null;
  const address = pasted.trim();
  if (!PASTED_ADDRESS.test(address) || /\s/u.test(address)) return null;
  const href = /^www\./i.test(address) ? `https://${address}` : address;
  const link = linkMarkdown(selected, href);
  return "text" in link ? link.text : null;
}
