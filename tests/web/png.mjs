// Reads an 8-bit, non-interlaced PNG (grey, RGB or RGBA, as Chromium and SDL_image write them)
// into RGBA pixels, for comparing pictures.

import { inflateSync } from 'node:zlib';

export function readPng(buffer) {
  const signature = '89504e470d0a1a0a';
  if (buffer.subarray(0, 8).toString('hex') !== signature) throw new Error('not a PNG');
  let width = 0, height = 0, depth = 0, type = 0, interlace = 0;
  const data = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const kind = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      interlace = body[12];
    } else if (kind === 'IDAT') {
      data.push(body);
    } else if (kind === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[type];
  if (depth !== 8 || !channels || interlace !== 0) throw new Error(`a PNG of depth ${depth}, type ${type} is not read here`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      const s = x * channels, d = (y * width + x) * 4;
      const grey = channels <= 2;
      pixels[d] = line[s];
      pixels[d + 1] = grey ? line[s] : line[s + 1];
      pixels[d + 2] = grey ? line[s] : line[s + 2];
      pixels[d + 3] = channels === 4 ? line[s + 3] : channels === 2 ? line[s + 1] : 255;
    }
    previous = line;
  }
  return { width, height, pixels };
}

// How far picture `a` (any size) is from picture `b` (any size) when both are laid over the
// same rectangle: the mean difference of their colour channels, 0..255, over a grid of points.
export function meanDifference(a, b, samples = 320) {
  let total = 0, count = 0;
  for (let j = 0; j < samples * 9 / 16; j++) {
    for (let i = 0; i < samples; i++) {
      const u = (i + 0.5) / samples, v = (j + 0.5) / (samples * 9 / 16);
      const pa = (Math.floor(v * a.height) * a.width + Math.floor(u * a.width)) * 4;
      const pb = (Math.floor(v * b.height) * b.width + Math.floor(u * b.width)) * 4;
      for (let k = 0; k < 3; k++) total += Math.abs(a.pixels[pa + k] - b.pixels[pb + k]);
      count += 3;
    }
  }
  return total / count;
}
