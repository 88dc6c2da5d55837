// The tab bars' layout on the test page, changed by the workspace's pure operations.
import type { Layout } from "../../../../web/workspace/index";

export const NOTES = ["alpha", "beta", "gamma", "delta", "epsilon", "zeta"];

const title = (slug: string) => slug[0]!.toUpperCase() + slug.slice(1);

export const tabsPage = $state({
  layout: [
    { ids: ["note:alpha", "note:beta", "note:gamma", "note:delta"], active: "note:beta" },
    { ids: ["note:epsilon", "note:zeta"], active: "note:epsilon" },
  ] as Layout,
  titles: Object.fromEntries(NOTES.map((slug) => [`note:${slug}`, title(slug)])) as Record<string, string>,
  pins: [] as string[],
  calls: [] as string[],
  failWindow: false,
  detailsOpen: false,
  error: "",
});

export const layoutNow = (): Layout => $state.snapshot(tabsPage.layout);
