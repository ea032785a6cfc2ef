// The page's board against a picture of the Linux window (PNG), pixel by
// pixel, in the page itself, where the browser decodes the picture.
'use strict';

const kTile = /^SpeedButton([1-9]|1[0-6])$/;

// The rectangles, in device pixels, of the controls that show text: two
// font engines draw it, each its own way, and the tiles carry two deals. A
// tile's own text is not compared; the rest's is, within what fonts change.
function textAreas(records, ratio) {
  const areas = [];
  for (const r of records) {
    const texts = ['TLabel', 'TStaticText', 'TEdit'].includes(r.class) ||
        (['TSpeedButton', 'TPanel'].includes(r.class) && r.caption !== '');
    const tile = kTile.test(r.name);
    if (!r.showing || !(texts || tile)) continue;
    const device = (v) => Math.round(v * ratio);
    areas.push({name: r.name, dealt: tile, left: device(r.left), top: device(r.top),
                right: device(r.left + r.width), bottom: device(r.top + r.height)});
  }
  return areas;
}

async function compareBoards(page, png, records, ratio) {
  const areas = textAreas(records, ratio);
  return page.evaluate(async ({base64, areas}) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    const decoded = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    decoded.drawImage(bitmap, 0, 0);
    const linux = decoded.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const board = document.getElementById('board');
    const web = board.getContext('2d').getImageData(0, 0, board.width, board.height).data;
    const result = {width: board.width, height: board.height, linuxWidth: bitmap.width,
                    linuxHeight: bitmap.height, cut: 0, cutDiffer: 0, firstCut: '', differ: 0,
                    firstDiffer: '', texts: []};
    if (result.width !== result.linuxWidth || result.height !== result.linuxHeight) return result;
    const at = (x, y) => (y * board.width + x) * 4;
    const hex = (p, i) => '#' + [0, 1, 2, 3].map((c) => p[i + c].toString(16).padStart(2, '0')).join('');
    const inText = new Uint8Array(board.width * board.height);
    for (const a of areas) {
      for (let y = a.top; y < a.bottom; ++y) {
        for (let x = a.left; x < a.right; ++x) inText[y * board.width + x] = 1;
      }
    }
    for (let y = 0; y < board.height; ++y) {
      for (let x = 0; x < board.width; ++x) {
        const i = at(x, y);
        const webCut = web[i + 3] === 0, linuxCut = linux[i + 3] === 0;
        result.cut += webCut;
        if (webCut !== linuxCut) {
          if (!result.cutDiffer++) {
            result.firstCut = `${x},${y}: ${hex(web, i)} on the page, ${hex(linux, i)} on Linux`;
          }
          continue;
        }
        if (webCut || inText[y * board.width + x]) continue;
        if (web[i] !== linux[i] || web[i + 1] !== linux[i + 1] || web[i + 2] !== linux[i + 2]) {
          if (!result.differ++) {
            result.firstDiffer = `${x},${y}: ${hex(web, i)} on the page, ${hex(linux, i)} on Linux`;
          }
        }
      }
    }
    // Each text's pixels: how many the page inked (unlike its ground, the
    // corner's colour), and, where both show the same words, the share
    // clearly unlike the Linux window's.
    for (const a of areas) {
      const ground = at(a.left, a.top);
      let inked = 0, unlike = 0, count = 0;
      for (let y = a.top; y < a.bottom; ++y) {
        for (let x = a.left; x < a.right; ++x) {
          const i = at(x, y);
          let far = false, ink = false;
          for (let c = 0; c < 3; ++c) {
            far = far || Math.abs(web[i + c] - linux[i + c]) > 96;
            ink = ink || Math.abs(web[i + c] - web[ground + c]) > 96;
          }
          inked += ink;
          unlike += far;
          ++count;
        }
      }
      if (!a.dealt) result.texts.push({name: a.name, inked, unlike: count ? unlike / count : 0});
    }
    return result;
  }, {base64: png.toString('base64'), areas});
}

module.exports = {compareBoards};
