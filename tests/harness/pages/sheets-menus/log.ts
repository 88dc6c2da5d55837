// The page's record of what ran.
export const ran: string[] = [];

export const logger = (name: string) => () => void ran.push(name);
