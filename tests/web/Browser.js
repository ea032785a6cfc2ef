// Debian's chromium, headless, as the page's tests start it: found on the
// path, never downloaded; a fresh profile of its own (Playwright makes one
// for every launch); the sandbox off only where chromium refuses it, as
// root; nothing that would reach for a network or a first-run screen.
'use strict';
const fs = require('fs');
const path = require('path');
const {chromium} = require('playwright-core');

function findOnPath(name) {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(folder, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch (e) {
      // not in this folder
    }
  }
  return null;
}

async function launch() {
  const executablePath = findOnPath('chromium');
  if (!executablePath) throw new Error('no chromium on the path (Debian: apt-get install chromium)');
  return chromium.launch({
    executablePath,
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
  });
}

module.exports = {launch};
