// Renders every label of a ZPL file to PNGs, PREFIX1.png, PREFIX2.png, ...,
// by zpl-renderer-js (an independent renderer, offline), and prints how many.
// usage: node zpl_render.js FILE.zpl WIDTH_DOTS HEIGHT_DOTS DOTS_PER_MM PREFIX
const { ready } = require("zpl-renderer-js");
const fs = require("fs");

(async () => {
  const [file, width, height, dpmm, prefix] = process.argv.slice(2);
  const { api } = await ready;
  const zpl = fs.readFileSync(file, "latin1");
  const labels = await api.zplToBase64MultipleAsync(zpl, width / dpmm, height / dpmm, +dpmm);
  labels.forEach((png, i) => fs.writeFileSync(`${prefix}${i + 1}.png`, Buffer.from(png, "base64")));
  console.log(labels.length);
})().catch((e) => {
  console.error(String(e));
  process.exit(1);
});
